#pragma once
// ObjectLoader (historical name: PelkObjectLoader): creates configured objects once per launch and
// keeps them alive: the sound manager, the sound table and the fade filter of the first scene live
// under it for the whole launch. Its four lists of templates (inactive objects of the scene) are
// created at four moments: when the loader is created, when it starts, on its first frame and on
// its first physics step. Each copy carries exactly its template's name and becomes a child of the
// loader's object; a template name already created for a list is skipped, as are empty entries.
//
// The first loader of the launch goes live; any loader created after it removes its own object
// and does nothing.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace nf::engine {
class GameObject;
}

namespace nf::kit {

class ObjectLoader : public engine::ComponentOf<ObjectLoader> {
  public:
    using TemplateList = std::vector<engine::Handle<engine::GameObject>>;
    using CreatedMap = std::map<std::string, engine::Handle<engine::GameObject>, std::less<>>;

    ObjectLoader() = default;
    // A copy takes the template lists; what it creates is its own.
    ObjectLoader(const ObjectLoader& other)
        : ComponentOf(other),
          awakeObjects(other.awakeObjects),
          startObjects(other.startObjects),
          updateObjects(other.updateObjects),
          fixedUpdateObjects(other.fixedUpdateObjects) {}

    TemplateList awakeObjects;        // created when the loader is created
    TemplateList startObjects;        // created when it starts
    TemplateList updateObjects;       // created on its first frame
    TemplateList fixedUpdateObjects;  // created on its first physics step

    CreatedMap awakeCreated, startCreated, updateCreated, fixedUpdateCreated;
    bool awakeProcessed = false, startProcessed = false, updateProcessed = false,
         fixedUpdateProcessed = false;

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    // True for the loader that does the work for the launch.
    bool isLive() const { return live_; }

  private:
    void runOnce(bool& processed, const TemplateList& list, CreatedMap& created);
    void loadObjects(const TemplateList& list, CreatedMap& created);

    bool live_ = false;
};

}  // namespace nf::kit
