/*
 * Drives the title screen's feedback and encyclopedia buttons and checks the link handed to the
 * opener. The feedback button builds a mailto link with an escaped subject and body; the fixture
 * takes that link, splits it and decodes it, so that the text is compared as the reader of the
 * mail would see it. Other tests cover the device model, an opener that fails and the escaping
 * rule itself.
 */
#include "world/title/FeedbackMail.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Platform.h"
#include "tests/world/title/TitleTestKit.h"

namespace game {
namespace {

using testing::TitleTest;

// Undoes percent escapes byte by byte, so a UTF-8 character is rebuilt from its separate escapes.
// For "a%20b" it copies a, reads 20 as hex, adds a space, skips the two digits and copies b. A
// percent sign without two characters after it is copied as it is.
std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

class FeedbackMailTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        LoadTitle();
        ASSERT_TRUE(TitleReady());
    }
    // The subject and body of the link opened.
    std::pair<std::string, std::string> MailParts() {
        const std::string url = opener.Take();
        const std::string head = "mailto:support@pebblecast.example?subject=";
        EXPECT_EQ(url.rfind(head, 0), 0u) << url;
        // An ampersand inside the subject would be escaped as %26, so the first "&body=" is the
        // separator. Without one the result is two empty strings, because a gtest ASSERT cannot be
        // used in a function that returns a value.
        const size_t body = url.find("&body=");
        if (body == std::string::npos) return {};
        return {Unescape(url.substr(head.size(), body - head.size())), Unescape(url.substr(body + 6))};
    }
};

TEST_F(FeedbackMailTest, TheMailCarriesTheDeviceFactsAndAForm) {
    TitleController().btnQuestionnaire->Press();
    const auto [subject, body] = MailParts();
    EXPECT_EQ(subject, "游戏反馈 - 设备信息自动提交");
    EXPECT_EQ(body, FeedbackMail::Body());
    EXPECT_EQ(body.rfind("我在使用游戏时遇到了相关问题，以下是我的设备信息：\n—————— 设备信息自动生成 ——————\n", 0), 0u);
    for (const std::string& line :
         {"机型（Device Model）：" + engine::Platform::DeviceModel() + "\n",
          "系统版本（System Version）：" + engine::Platform::OperatingSystem() + "\n",
          "设备标识（Device ID）：" + engine::Platform::DeviceUniqueIdentifier() + "\n",
          std::string("—————— 请在此处描述你的问题 ——————\n\n问题描述：\n1. 问题现象：\n2. 复现步骤：\n3. 预期效果：\n")})
        EXPECT_NE(body.find(line), std::string::npos) << line;
    // The platform is not forced to Android here, so reading the model there fails with a warning
    // and the mail shows Platform::DeviceModel() instead.
    EXPECT_TRUE(Logged("Android获取机型失败，使用默认信息：", engine::LogKind::Warning));
    EXPECT_TRUE(Logged("成功打开系统邮件客户端，已自动填充设备信息", engine::LogKind::Message));
}

TEST_F(FeedbackMailTest, OnAPhoneTheDeviceModelComesFromItsBuildFacts) {
    engine::Platform::ForcePlatformForTests("Android");
    std::string brand = "Acme", model = "Phone 7";
    // The lambdas hold both strings by reference, so clearing them below changes the next answer
    // without registering again. Two empty answers give the unknown-model text and do not count as
    // a failure, so no warning is logged.
    NativeLayer::SetResult("BRAND", [&brand](const std::vector<std::string>&) { return brand; });
    NativeLayer::SetResult("MODEL", [&model](const std::vector<std::string>&) { return model; });
    EXPECT_EQ(FeedbackMail::GetDeviceModel(), "Acme Phone 7");
    EXPECT_EQ(NativeLayer::CallsTo("BRAND").at(0).className, "android.os.Build");
    brand.clear();
    model.clear();
    EXPECT_EQ(FeedbackMail::GetDeviceModel(), "未知机型");
    EXPECT_FALSE(Logged("Android获取机型失败", engine::LogKind::Warning));
}

TEST_F(FeedbackMailTest, AMailProgramThatCannotStartIsLogged) {
    engine::Platform::SetUrlOpener(dataDir.Path() + "/no-such-opener");
    TitleController().btnQuestionnaire->Press();
    EXPECT_TRUE(Logged("打开邮件失败：the link opener could not be started", engine::LogKind::Error));
    EXPECT_FALSE(Logged("成功打开系统邮件客户端", engine::LogKind::Message));
}

TEST_F(FeedbackMailTest, LinksEscapeEverythingButTheUnreservedCharacters) {
    // A space becomes %20 and not a plus, which a mailto link would keep as a literal plus. The é
    // takes two escapes because it is two bytes in UTF-8.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Az09-._~", "Az09-._~"}, {"a b", "a%20b"}, {"a&b=c?d#e", "a%26b%3Dc%3Fd%23e"},
        {"\n", "%0A"},            {"é", "%C3%A9"},  {"+%", "%2B%25"},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(FeedbackMail::EscapeURL(text), escaped) << text;
}

TEST_F(FeedbackMailTest, TheEncyclopediaOpensItsPage) {
    model().settingModel.languageType = LanguageType::Chinese;
    // The event follows the change so that the title can react to the new language; the button
    // must be active before it is pressed.
    Main::evtMgr()->Send(EventType::OnLanguageChange);
    ASSERT_TRUE(TitleController().btnPedia->gameObject()->activeSelf());
    TitleController().btnPedia->Press();
    EXPECT_EQ(opener.Take(), "https://pebblecast.example/wiki/");
}

}  // namespace
}  // namespace game
