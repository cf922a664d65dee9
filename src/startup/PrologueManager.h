#pragma once

#include <array>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Math.h"

namespace platform {
class Canvas;
class Image;
class Node;
class RectTransform;
class Text;
class Tween;
}  // namespace platform

class MainData;
class SoundManager;

namespace startup {
class ScenePictures;
}

// The first scene of the app. Reads the save (MainData::Load): a player with a
// save goes straight on to "Title"; a new player sees the five picture scenes
// of the prologue, each faded in from black, animated and faded out, and then
// "Title". The skip button (top right) leaves for "Title" at any time.
class PrologueManager : public platform::Behaviour {
public:
    // Skip button size on the 640 x 960 reference canvas.
    static constexpr float kSkipWidth = 150;
    static constexpr float kSkipHeight = 50;
    // Scene objects grow with the canvas width: 0.65024 on a 640-wide canvas.
    static constexpr float kSceneScalePerUnit = 0.001016f;
    // Each scene's animations run this long before its cover fades back in.
    static constexpr float kSceneHold = 6;
    static constexpr int kTextBlocks = 6;

    platform::Image* backGround = nullptr;
    platform::Image* skipFade = nullptr;
    platform::RectTransform* skip = nullptr;
    platform::Text* skipFont = nullptr;
    float skipSize_x = kSkipWidth;
    float skipSize_y = kSkipHeight;

    platform::Node* scene1 = nullptr;
    platform::Node* scene2 = nullptr;
    platform::Node* scene3 = nullptr;
    platform::Node* scene4 = nullptr;
    platform::Node* scene5 = nullptr;

    platform::Text* scene1_text1 = nullptr;
    platform::Text* scene1_text2 = nullptr;
    platform::Text* scene2_text = nullptr;
    platform::Text* scene3_text = nullptr;
    platform::Text* scene4_text = nullptr;
    platform::Text* scene5_text = nullptr;

    platform::Image* scene1_fadeGround = nullptr;
    platform::Image* scene2_fadeGround = nullptr;
    platform::Image* scene3_fadeGround = nullptr;
    platform::Image* scene4_fadeGround = nullptr;
    platform::Image* scene5_fadeGround = nullptr;

    platform::Image* scene2_backGround = nullptr;
    platform::Image* scene2_cubic = nullptr;

    platform::Image* scene3_backGround = nullptr;
    platform::Image* scene3_light = nullptr;
    platform::Image* scene3_rope = nullptr;
    platform::Image* scene3_people1 = nullptr;
    platform::Image* scene3_girl = nullptr;
    platform::Image* scene3_redBalloon = nullptr;
    platform::Image* scene3_blueBalloon = nullptr;

    platform::Image* scene4_backGround = nullptr;
    platform::Image* scene4_lightning = nullptr;
    platform::Image* scene4_light = nullptr;
    platform::Image* scene4_spark = nullptr;
    platform::Image* scene4_sonyeo = nullptr;
    platform::Image* scene4_chas = nullptr;
    platform::Image* scene4_rain1 = nullptr;
    platform::Image* scene4_rain2 = nullptr;
    platform::Image* scene4_rainfall1 = nullptr;
    platform::Image* scene4_rainfall2 = nullptr;
    platform::Image* scene4_noise = nullptr;

    platform::Image* scene5_backGround = nullptr;

    platform::Canvas* canvas = nullptr;
    MainData* mainData = nullptr;
    SoundManager* soundManager = nullptr;
    int language = 0;
    // The five scenes' pictures, one group per scene (0 for scene 1); decoded
    // only when the prologue plays, each scene's before it shows.
    std::unique_ptr<startup::ScenePictures> pictures;

    PrologueManager();
    ~PrologueManager() override;

    // Finds "Canvas", "MainData" and "SoundManager".
    void Awake() override;
    // Lays the scene out on the canvas, reads the save, and plays the
    // prologue or leaves for "Title".
    void Start() override;

    // Bound to the skip button.
    void Skip();

    // The picture scene playing now (1 to 5), 0 before the first and after the last.
    int CurrentScene() const { return currentScene_; }
    bool IsSkipping() const { return isSkipping_; }

private:
    platform::Coroutine PlayScenes();
    platform::Coroutine SkipToTitle();
    // Plays a sound of the scene once the tween has run to its end (not when it is cut short).
    enum class SceneSound { Audience, Thunder };
    platform::Coroutine SoundWhenDone(platform::Tween tween, SceneSound sound);
    void PlaySceneSound(SceneSound sound);
    // The animations of one scene, from its t = 0.
    void AnimateScene1();
    void AnimateScene2();
    void AnimateScene3();
    void AnimateScene4();
    void AnimateScene5();
    // What a scene starts before its cover has faded out.
    void PrepareScene1();
    void PrepareScene4();
    // A text block fades in and moves to its vertical place, from t = delay.
    void RevealText(platform::Text* text, float y, float delay);

    int currentScene_ = 0;
    bool isSkipping_ = false;
};
