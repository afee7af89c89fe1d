// Binding authored data through the component tables: fields, required fields, parts,
// references, checked templates, events, and load errors that name the scene, the object and
// the field or operation.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Button.h"
#include "platform/engine/ColorPicker.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/engine/ScrollSnapList.h"
#include "platform/engine/TemplateRef.h"
#include "platform/engine/Text.h"
#include "tests/fixtures/Probe.h"
#include "tests/fixtures/SceneBuildFixture.h"

namespace {

// A record a component holds whose fields are authored as the component's own.
struct Reach {
  int range = 0;
  engine::ObjectRef goal;

  // The table is a function-local static, built on the first call and returned by reference from
  // then on. Each entry ties an authored name to the member that receives its value.
  static const engine::RecordFields<Reach>& Fields() {
    static const auto fields =
        engine::RecordFields<Reach>().Field("range", &Reach::range).Field("goal", &Reach::goal);
    return fields;
  }
};

// A component made for these tests, with one required reference, one part and one checked
// template. Because reach is added with Part, its fields are authored beside mark and not in an
// object of their own: "mark": ".", "range": 4 puts 4 in reach.range, and a fault there is
// reported as field 'range' of the Holder.
class Holder : public engine::Component {
 public:
  static const engine::ComponentType& StaticType() {
    static const engine::ComponentType type = engine::ComponentType::Define<Holder>("Holder")
                                                  .RequiredField("mark", &Holder::mark)
                                                  .Part(&Holder::reach)
                                                  .Field("item", &Holder::item);
    return type;
  }
  const engine::ComponentType& Type() const override { return StaticType(); }

  engine::ObjectRef mark;
  Reach reach;
  // The type argument is the component the template must have on its root object. The load checks
  // this, so naming a template without a Probe fails the build instead of a later spawn.
  engine::TemplateOf<Probe> item;
};

class AuthoredDataTest : public SceneBuildFixture {
 protected:
  AuthoredDataTest() {
    // A component type missing from the registry fails the load as unknown, as 'Nope' does below,
    // so any type used in a test's JSON has to be listed here.
    for (const auto* type :
         {&Probe::StaticType(), &engine::Button::StaticType(), &engine::Text::StaticType(),
          &Holder::StaticType(), &engine::ScrollSnapList::StaticType(),
          &engine::ColorPicker::StaticType()}) {
      fixture.Registry().Register(*type);
    }
  }
};

TEST_F(AuthoredDataTest, FieldsAndReferencesAreBound) {
  // A path that starts with a dot is looked up from the object holding the component, so "./Child"
  // is A's own child and "." is the object itself. The component is written ahead of the children
  // here, so the reference has to bind whatever the order in the text.
  ASSERT_EQ(Build(R"([
    {"name": "A", "tag": "T1", "active": false, "position": [1, 2, 3],
     "components": [{"type": "Probe", "label": "x", "count": 7, "target": "./Child"}],
     "children": [{"name": "Child"}]},
    {"name": "B", "components": [{"type": "Probe", "target": "."}]}
  ])"),
            "");
  // An ASSERT, because the lines below index both roots and would read past the end if one were
  // absent.
  ASSERT_EQ(roots.size(), 2u);
  const auto* a = roots[0]->GetComponent<Probe>();
  EXPECT_EQ(a->label, "x");
  EXPECT_EQ(a->count, 7);
  EXPECT_EQ(a->target.Get(), roots[0]->Child(0));
  EXPECT_FALSE(roots[0]->ActiveSelf());
  EXPECT_EQ(roots[0]->Tag(), "T1");
  EXPECT_EQ(roots[0]->Position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(roots[1]->GetComponent<Probe>()->target.Get(), roots[1].get());
}

TEST_F(AuthoredDataTest, PartsAndCheckedTemplatesAreBoundAsTheComponentsOwn) {
  // The log is reached through a static call and is shared between tests, so it is emptied first;
  // an entry left by an earlier test would otherwise fail the check at the end.
  Probe::Log().clear();
  ASSERT_EQ(Build(R"([{"name": "A", "components": [{"type": "Holder", "mark": ".", "range": 4,
    "goal": "./Goal", "item": "Items/WithProbe"}], "children": [{"name": "Goal"}]}])"),
            "");
  const auto* holder = roots[0]->GetComponent<Holder>();
  EXPECT_EQ(holder->mark.Get(), roots[0].get());
  EXPECT_EQ(holder->reach.range, 4);
  EXPECT_EQ(holder->reach.goal.Get(), roots[0]->Child(0));
  // This has to stop the test when it fails, because the next line reads through the template's
  // source.
  ASSERT_TRUE(holder->item);
  EXPECT_EQ(holder->item.source->path, "Items/WithProbe");
  EXPECT_TRUE(Probe::Log().empty()) << "the template's check ran none of its hooks";
}

// Each case authors a single fault and expects the full message, which narrows from the scene to
// the object and, where the fault lies that deep, to the component and field. For events, "arg" is
// a fixed value checked against what the operation takes, while "dynamic" passes on the event's
// own value, so there the two types are compared: a ScrollSnapList gives two integers and a
// ColorPicker a colour.
TEST_F(AuthoredDataTest, FaultsFailTheLoadAndNameThePlace) {
  struct Case {
    const char* objects;
    const char* error;
  };
  // 4294967296 is 2 to the power 32, one more than even an unsigned 32-bit integer holds; cut down
  // to 32 bits it would quietly become 0, so it must be refused. The child without a name is
  // reported as 'A/', its parent's path with an empty last part.
  const Case cases[] = {
      {R"([{"name": "A", "components": [{"type": "Nope"}]}])",
       "scene 'T', object 'A': unknown component type 'Nope'"},
      {R"([{"name": "A", "components": [{"type": "Probe", "lable": "x"}]}])",
       "scene 'T', object 'A', component 'Probe', field 'lable': unknown field"},
      {R"([{"name": "A", "components": [{"type": "Probe", "count": "7"}]}])",
       "scene 'T', object 'A', component 'Probe', field 'count': expected a 32-bit integer"},
      {R"([{"name": "A", "components": [{"type": "Probe", "count": 4294967296}]}])",
       "scene 'T', object 'A', component 'Probe', field 'count': expected a 32-bit integer"},
      {R"([{"name": "A", "colour": 1}])", "scene 'T', object 'A': unknown key 'colour'"},
      {R"([{"name": "A", "children": [{"tag": "x"}]}])",
       "scene 'T', object 'A/': an object needs a \"name\""},
      {R"([{"name": "A", "components": [{"type": "Button", "onClick":
           [{"target": "Missing", "call": "SetActive", "arg": true}]}]}])",
       "scene 'T', object 'A', component 'Button', field 'onClick': no object at 'Missing'"},
      {R"([{"name": "A", "components": [{"type": "Button", "onClick":
           [{"target": "A", "call": "Vanish"}]}]}])",
       "scene 'T', object 'A', component 'Button', field 'onClick': unknown operation 'Vanish'"},
      {R"([{"name": "A", "components": [{"type": "Button", "onClick":
           [{"target": "A", "call": "Probe.Bump"}]}]}])",
       "scene 'T', object 'A', component 'Button', field 'onClick': 'A' has no Probe for "
       "'Probe.Bump'"},
      {R"([{"name": "A", "components": [{"type": "Probe"}, {"type": "Button", "onClick":
           [{"target": "A", "call": "Probe.Jump"}]}]}])",
       "scene 'T', object 'A', component 'Button', field 'onClick': unknown operation "
       "'Probe.Jump'"},
      {R"([{"name": "A", "components": [{"type": "Probe"}, {"type": "Button", "onClick":
           [{"target": "A", "call": "Probe.Add", "arg": "two"}]}]}])",
       "scene 'T', object 'A', component 'Button', field 'onClick': operation 'Probe.Add' "
       "takes an integer"},
      {R"([{"name": "A", "components": [{"type": "Button", "onClick":
           [{"target": "A", "call": "SetActive"}]}]}])",
       "scene 'T', object 'A', component 'Button', field 'onClick': operation 'SetActive' "
       "takes a flag"},
      {R"([{"name": "A", "components": [{"type": "Probe"}, {"type": "Button", "onClick":
           [{"target": "A", "call": "Probe.Pair", "arg": [1, 2.5]}]}]}])",
       "scene 'T', object 'A', component 'Button', field 'onClick': operation 'Probe.Pair' "
       "takes two integers"},
      {R"([{"name": "A", "components": [{"type": "Probe"}, {"type": "Button", "onClick":
           [{"target": "A", "call": "Probe.Paint", "arg": [1, 0]}]}]}])",
       "scene 'T', object 'A', component 'Button', field 'onClick': operation 'Probe.Paint' "
       "takes a colour"},
      {R"([{"name": "A", "components": [{"type": "Probe"}, {"type": "ScrollSnapList",
           "onPanelSettled": [{"target": "A", "call": "Probe.Add", "dynamic": true}]}]}])",
       "scene 'T', object 'A', component 'ScrollSnapList', field 'onPanelSettled': operation "
       "'Probe.Add' takes an integer, the event gives two integers"},
      {R"([{"name": "A", "components": [{"type": "Probe"}, {"type": "ColorPicker",
           "onColorChanged": [{"target": "A", "call": "Probe.Pair", "dynamic": true}]}]}])",
       "scene 'T', object 'A', component 'ColorPicker', field 'onColorChanged': operation "
       "'Probe.Pair' takes two integers, the event gives a colour"},
      {R"([{"name": "A", "components": [{"type": "Holder"}]}])",
       "scene 'T', object 'A', component 'Holder', field 'mark': required, but not authored"},
      {R"([{"name": "A", "components": [{"type": "Holder", "mark": null}]}])",
       "scene 'T', object 'A', component 'Holder', field 'mark': required, but not authored"},
      {R"([{"name": "A", "components": [{"type": "Holder", "mark": ".", "range": "far"}]}])",
       "scene 'T', object 'A', component 'Holder', field 'range': expected a 32-bit integer"},
      {R"([{"name": "A", "components": [{"type": "Holder", "mark": ".",
           "item": "Items/WithoutProbe"}]}])",
       "scene 'T', object 'A', component 'Holder', field 'item': template 'Items/WithoutProbe' "
       "has no Probe on its root object"},
      {R"([{"name": "A", "components": [{"type": "Holder", "mark": ".",
           "item": "Items/BrokenProbe"}]}])",
       "scene 'T', object 'A', component 'Holder', field 'item': template 'Items/BrokenProbe', "
       "object 'Item', component 'Probe', field 'target': no object at './Mark'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objects);
    EXPECT_EQ(Build(c.objects), c.error);
    // A failed load hands over no objects, not even the ones that were sound.
    EXPECT_TRUE(roots.empty());
  }
}

// A record with a required reference, in a list inside a record, as levels sit in a mode.
struct Stop {
  engine::ObjectRef at;
  int wait = 0;
  static const engine::RecordFields<Stop>& Fields() {
    static const auto fields =
        engine::RecordFields<Stop>().Required("at", &Stop::at).Field("wait", &Stop::wait);
    return fields;
  }
};
// One Field entry is enough for a list of records, because Stop brings its own table. The reader
// adds the index to the place it reports, so a fault in the second entry is at line.stops[1], and
// one in its wait at line.stops[1].wait.
struct Line {
  std::vector<Stop> stops;
  static const engine::RecordFields<Line>& Fields() {
    static const auto fields = engine::RecordFields<Line>().Field("stops", &Line::stops);
    return fields;
  }
};

// Reads a record straight through a LoadContext, without a component around it. The cases cover a
// required field left out, one authored as null, a wrong type and a path that leads nowhere.
TEST_F(AuthoredDataTest, AFaultInANestedRecordNamesItsEntryAndARequiredFieldMustBeAuthored) {
  struct Case {
    const char* line;
    const char* error;  // empty: it loads
  };
  const Case cases[] = {
      {R"({"stops": [{"at": "A"}, {"at": "A", "wait": 2}]})", ""},
      {R"({"stops": [{"at": "A"}, {"wait": 2}]})",
       "scene 'T', field 'line.stops[1]': needs \"at\""},
      {R"({"stops": [{"at": null}]})", "scene 'T', field 'line.stops[0]': needs \"at\""},
      {R"({"stops": [{"at": "A"}, {"at": "A", "wait": "2"}]})",
       "scene 'T', field 'line.stops[1].wait': expected a 32-bit integer"},
      {R"({"stops": [{"at": "A"}, {"at": "A/Gone"}]})",
       "scene 'T', field 'line.stops[1].at': no object at 'A/Gone'"},
  };
  // Built once and shared by the cases below: this is the object that "A" refers to.
  ASSERT_EQ(Build(R"([{"name": "A"}])"), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new context for each case keeps the errors of one from showing up in the next.
    engine::LoadContext context(fixture.Engine(), "scene 'T'");
    context.SetObject(roots[0].get(), {});
    // The object's path and the component's name are left empty, which is why the expected
    // messages go from the scene directly to the field. "line" is the prefix that the nested names
    // are added to.
    context.SetPart({}, "line");
    // Has to stay alive until ResolveDeferred has run, because that is when the references inside
    // it are filled in.
    Line line;
    engine::ReadAuthored(nlohmann::json::parse(c.line), line, context);
    // Reading only notes the paths; here each one is looked up among the built roots. This is the
    // step at which "A/Gone" turns into an error, while "A" finds the root.
    context.ResolveDeferred([this](std::string_view path, engine::SceneObject& from) {
      return engine::SceneBuilder::Lookup(roots, path, from);
    });
    // Only the first error is compared, so a case should hold no more than one fault. A case that
    // should load expects the empty text, which any error would break.
    EXPECT_EQ(context.Errors().empty() ? "" : context.Errors().front(), c.error);
  }
}

// The button has four authored calls, and the target of the third is removed before the press. A
// reference to a removed object must be skipped without stopping the calls after it.
TEST_F(AuthoredDataTest, EventsRunInOrderAndSurviveTheirTargetsGoingAway) {
  ASSERT_EQ(Build(R"([{"name": "Host", "components": [
    {"type": "Probe", "label": "start"},
    {"type": "Button", "onClick": [
      {"target": "Host", "call": "Probe.Add", "arg": 2},
      {"target": "Host", "call": "Probe.Rename", "arg": "renamed"},
      {"target": "Host/Gone", "call": "SetActive", "arg": false},
      {"target": "Host", "call": "Probe.Bump"}]}],
    "children": [{"name": "Gone"}]}])"),
            "");
  engine::SceneObject& built = *roots[0];
  auto* probe = built.GetComponent<Probe>();
  auto* button = built.GetComponent<engine::Button>();
  std::vector<std::string> order;
  // An action added in code runs beside the authored calls: the press below changes the probe and
  // also records "action".
  button->onClick.AddAction([&] { order.push_back("action"); });

  fixture.Engine().Remove(*built.Child(0));
  EXPECT_EQ(button->Press(), engine::PressResult::Pressed);
  // The 3 takes both the 2 from Probe.Add and the Probe.Bump authored after the call whose target
  // is gone, so it shows that the list ran to its end.
  EXPECT_EQ(probe->count, 3);
  EXPECT_EQ(probe->label, "renamed");
  EXPECT_EQ(order, std::vector<std::string>{"action"});

  // SetAction puts this in place of the action added earlier. Had it been added beside it, the
  // last check would find "action" a second time.
  button->onClick.SetAction([&] { order.push_back("replaced"); });
  // A press while this is off must run nothing; the final list holds "replaced" once although the
  // button is pressed twice after SetAction.
  button->interactable = false;
  EXPECT_EQ(button->Press(), engine::PressResult::NotInteractable);
  button->interactable = true;
  EXPECT_EQ(button->Press(), engine::PressResult::Pressed);
  EXPECT_EQ(order, (std::vector<std::string>{"action", "replaced"}));
}

TEST_F(AuthoredDataTest, ColoursAndPairsOfIntegersAreBoundFixedOrTakenFromTheEvent) {
  // With "snapSeconds" at 0 the list settles inside GoToPanel, so the event has fired by the time
  // of the checks and no frames need to be run. The three children are its panels, which makes 2
  // the last valid index.
  ASSERT_EQ(Build(R"([{"name": "Host", "components": [
    {"type": "Probe"},
    {"type": "Button", "onClick": [
      {"target": "Host", "call": "Probe.Pair", "arg": [4, -5]},
      {"target": "Host", "call": "Probe.Paint", "arg": [1, 0.5, 0]},
      {"target": "Host", "call": "Probe.Paint", "arg": [0, 0, 1, 0.25]}]},
    {"type": "ScrollSnapList", "snapSeconds": 0, "onPanelSettled": [
      {"target": "Host", "call": "Probe.Pair", "dynamic": true}]},
    {"type": "ColorPicker", "onColorChanged": [
      {"target": "Host", "call": "Probe.Paint", "dynamic": true}]}],
    "children": [{"name": "P0"}, {"name": "P1"}, {"name": "P2"}]}])"),
            "");
  engine::SceneObject& host = *roots[0];
  auto* probe = host.GetComponent<Probe>();
  ASSERT_EQ(host.GetComponent<engine::Button>()->Press(), engine::PressResult::Pressed);
  host.GetComponent<engine::ScrollSnapList>()->GoToPanel(2);
  host.GetComponent<engine::ColorPicker>()->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
  // The first pair is the fixed argument from the button, the second the event's own values after
  // going to panel 2. The order is that of the calls above.
  EXPECT_EQ(probe->pairs, (std::vector<std::pair<int, int>>{{4, -5}, {2, 0}}));
  // A colour authored with three numbers gets an alpha of 1, so [1, 0.5, 0] arrives as 1, 0.5, 0,
  // 1, while a fourth number is kept as the alpha, here 0.25. The last colour is the one given to
  // the picker, passed on unchanged.
  EXPECT_EQ(probe->colors,
            (std::vector<engine::Color>{
                {1.0f, 0.5f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 0.25f}, {0.2f, 0.4f, 0.6f, 1.0f}}));
}

}  // namespace
