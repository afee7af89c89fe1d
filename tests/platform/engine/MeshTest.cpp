// Mesh resources: faces fanned into triangles facing the way their winding says, tints, bounds,
// faults named by their entry, one load per run, and a mesh renderer's model that must load.
#include "platform/engine/Mesh.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "tests/fixtures/SceneBuildFixture.h"

namespace {

using engine::Mesh;

// A face lists its tint index first and then its corners: [1, 0, 1, 2, 3] is tint 1 with corners 0
// to 3. The fifth position and the first tint are used by no face, so they must leave no trace in
// the result.
TEST(MeshTest, FacesAreFannedIntoTrianglesThatFaceOutOfTheirWinding) {
  // A square seen from above, wound counter-clockwise on screen: it faces up.
  const auto json = nlohmann::json::parse(R"({
    "positions": [[0, 0, 0], [1, 0, 0], [1, 0, 1], [0, 0, 1], [0, -3, 0]],
    "tints": [[0, 0, 0, 0], [0.2, 0.4, 0.6, 1]],
    "faces": [[1, 0, 1, 2, 3]]})");
  Mesh mesh;
  std::string error;
  ASSERT_TRUE(engine::ReadMesh(json, mesh, error)) << error;
  ASSERT_EQ(mesh.vertices.size(), 4u) << "a corner is shaded once for all its face's triangles";
  for (const engine::MeshVertex& vertex : mesh.vertices) {
    EXPECT_EQ(vertex.normal, glm::vec3(0, 1, 0));
    EXPECT_EQ(vertex.tint, glm::vec4(0.2f, 0.4f, 0.6f, 1));
  }
  // The fan keeps the face's first corner in each triangle: corners 0, 1, 2, 3 give (0, 1, 2) and
  // (0, 2, 3).
  ASSERT_EQ(mesh.triangles, std::vector<std::uint32_t>({0, 1, 2, 0, 2, 3}));
  // Drawn triangles keep the winding: their edges' cross product points inwards.
  for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
    const glm::vec3 a = mesh.vertices[mesh.triangles[t]].position;
    // For the first triangle the edges are (1, 0, 0) and (1, 0, 1), whose cross product is (0, -1,
    // 0). Its dot product with the upward normal is -1, and the second triangle gives the same.
    const glm::vec3 edges = glm::cross(mesh.vertices[mesh.triangles[t + 1]].position - a,
                                       mesh.vertices[mesh.triangles[t + 2]].position - a);
    EXPECT_LT(glm::dot(edges, mesh.vertices[0].normal), 0.0f) << t;
  }
  EXPECT_FALSE(mesh.shadow);
  // If the unused fifth position counted, the minimum would be (0, -3, 0).
  EXPECT_EQ(mesh.boundsMin, glm::vec3(0, 0, 0)) << "a position no face uses is not bounded";
  EXPECT_EQ(mesh.boundsMax, glm::vec3(1, 0, 1));
}

TEST(MeshTest, AFaultyMeshIsRefusedNamingTheEntry) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Some entries also depend on the order of the checks: the two-number position comes with a face
  // that repeats corner 0, and the position must be reported first. As a face starts with its
  // tint, [0, 0, 1] has only two corners, and in [0, 0, 1, 3] the bad index 3 is corner 2, counted
  // from zero.
  const Case cases[] = {
      {R"([])", "expected a JSON object"},
      {R"({"tints": [[0, 0, 0, 0]], "faces": [[0, 0, 1, 2]]})",
       "needs a non-empty list \"positions\""},
      {R"({"positions": [[0, 0]], "tints": [[0, 0, 0, 0]], "faces": [[0, 0, 0, 0]]})",
       "positions[0] is malformed"},
      {R"({"positions": [[0, 0, 0]], "tints": [[0, 0, 0, 2]], "faces": [[0, 0, 0, 0]]})",
       "tints[0] is malformed"},
      {R"({"positions": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "tints": [[0, 0, 0, 0]]})",
       "needs a non-empty list \"faces\""},
      {R"({"positions": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "tints": [[0, 0, 0, 0]],
           "faces": [[0, 0, 1, 2], [0, 0, 1]]})",
       "faces[1] needs a tint and at least three corners"},
      {R"({"positions": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "tints": [[0, 0, 0, 0]],
           "faces": [[1, 0, 1, 2]]})",
       "faces[0] needs a tint and at least three corners"},
      {R"({"positions": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "tints": [[0, 0, 0, 0]],
           "faces": [[0, 0, 1, 3]]})",
       "faces[0] corner 2 is not an index of \"positions\""},
      {R"({"positions": [[0, 0, 0], [1, 0, 0], [2, 0, 0]], "tints": [[0, 0, 0, 0]],
           "faces": [[0, 0, 1, 2]]})",
       "faces[0] encloses no area"},
      {R"({"positions": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "tints": [[0, 0, 0, 0]],
           "faces": [[0, 0, 1, 2]], "shadow": "Drum"})",
       "\"shadow\" names no primitive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Mesh mesh;
    std::string error;
    EXPECT_FALSE(engine::ReadMesh(nlohmann::json::parse(c.json), mesh, error));
    // The whole text is compared. It holds no path, since the resource loader puts that in front,
    // as the load failures further down show.
    EXPECT_EQ(error, c.error);
  }
}

class MeshResourceTest : public SceneBuildFixture {
 protected:
  // A scene can name a component only by a registered type, so this has to happen before the first
  // Build().
  MeshResourceTest() { fixture.Registry().Register(engine::MeshRenderer::StaticType()); }
};

TEST_F(MeshResourceTest, AMeshIsReadOnceAndEveryRendererNamingItDrawsTheSameOne) {
  // Build() returns the first load error, so an empty string means success. A and B name the same
  // resource, while C uses a built-in shape.
  ASSERT_EQ(Build(R"([
    {"name": "A", "components": [{"type": "MeshRenderer", "model": "Meshes/Tile"}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "model": "Meshes/Tile"}]},
    {"name": "C", "components": [{"type": "MeshRenderer", "mesh": "Wheel"}]}
  ])"),
            "");
  const Mesh* a = roots[0]->GetComponent<engine::MeshRenderer>()->model;
  ASSERT_NE(a, nullptr);
  // Compares addresses, not contents: two separate loads of the same file would give equal meshes
  // at different addresses.
  EXPECT_EQ(a, roots[1]->GetComponent<engine::MeshRenderer>()->model);
  EXPECT_EQ(a->path, "Meshes/Tile");
  // 4 + 3 corners make 7 vertices, as corners are not shared between faces. The triangle list
  // counts indexes: two triangles for the square and one for the triangle, three indexes each,
  // make 9.
  EXPECT_EQ(a->vertices.size(), 7u) << "a square and a triangle";
  EXPECT_EQ(a->triangles.size(), 9u);
  EXPECT_EQ(a->vertices.back().tint, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(a->shadow, engine::MeshKind::Wheel);
  // A renderer that names a built-in shape through "mesh" has no loaded model, so the pointer
  // stays null.
  EXPECT_EQ(roots[2]->GetComponent<engine::MeshRenderer>()->model, nullptr);
}

TEST_F(MeshResourceTest, AModelThatCannotBeLoadedFailsTheLoadSayingWhy) {
  // The common start of each message leads from the scene down to the field, so an author can find
  // the faulty entry.
  const std::string where = "scene 'T', object 'A', component 'MeshRenderer', field 'model': ";
  struct Case {
    // Raw JSON pasted in as the field's value: strings carry their own quotes, and the last case
    // can be a bare number to test the wrong type.
    const char* model;
    std::string error;
  };
  const Case cases[] = {
      {R"("Meshes/Missing")", "cannot load mesh \"Meshes/Missing\": " MD_FIXTURES_DIR
                              "/resources/Meshes/Missing.json does not exist"},
      {R"("../Meshes/Tile")", "mesh \"../Meshes/Tile\" is not a valid resource path"},
      {R"("Items/WithProbe")",
       "cannot load mesh \"Items/WithProbe\": needs a non-empty list \"positions\""},
      {"3", "expected a mesh resource path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    EXPECT_EQ(Build(std::string(R"([{"name": "A", "components": [{"type": "MeshRenderer",
                                    "model": )") +
                    c.model + "}]}]"),
              where + c.error);
  }
}

}  // namespace
