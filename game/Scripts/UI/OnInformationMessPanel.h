#pragma once
// The yes/no dialog: any code can put a question on screen with an answer callback; the yes and no
// buttons answer it once and close the window. The script's `answer yes|no` presses them.
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class OnInformationMessPanel : public engine::Component {
  public:
    engine::Ref<engine::GameObject> mesPanel;  // the window
    engine::Ref<engine::Text> mesText;
    engine::Ref<engine::Button> yesButton, noButton;
    std::function<void(bool)> currentCallback;

    void Awake() override;
    void OnDestroy() override;

    void OnInformationMessYesNo(bool request, const std::string& message, std::function<void(bool)> answer);
    void OnButtonClicked(bool result);

    bool IsOpen() const;

  private:
    // The dialog the script's answers reach: the last one created.
    static inline engine::Ref<OnInformationMessPanel> answered_;
    bool Answer(std::string_view argument);
};
