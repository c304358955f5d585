/*
 * Builds a mailto link holding a prefilled problem form and hands it to the desktop. Open calls
 * Link and Link calls Body, which finds the language's row in a constant table and joins its
 * phrases with values read from the device at that moment. No state is kept between calls. A
 * language without a row still gets a link with address and subject, but an empty body.
 */
#include "screens/settings/ReportMail.h"

#include <array>

#include "engine/platform/Platform.h"
#include "framework/core/Log.h"
#include "world/title/FeedbackMail.h"

namespace game {
namespace {

// The fixed pieces of a body: intro, header, the four labels, the describe-here
// line, the issue label and the three items.
struct BodyText {
    LanguageType language;
    // Body picks the pieces by index, so their order is fixed: 2 to 5 are labels that get a value
    // appended, the others stand alone. A row with fewer than eleven would still compile and leave
    // null pointers, from which no std::string may be built.
    std::array<const char*, 11> pieces;
};

// Rows are found by their language, so their order is free and a new translation needs only a row
// here.
constexpr BodyText kBodies[] = {
    {LanguageType::Chinese,
     {"我在使用游戏时遇到了相关问题，以下是我的设备信息：", "—————— 设备信息自动生成 ——————", "机型（Device Model）：",
      "系统版本（System Version）：", "Plinth版本（Plinth Version）：", "设备标识（Device ID）：",
      "—————— 请在此处描述你的问题 ——————", "问题描述：", "1. 问题现象：", "2. 复现步骤：", "3. 预期效果："}},
    {LanguageType::TraditionalChinese,
     {"我在使用遊戲時遇到了相關問題，以下是我的設備資訊：", "—————— 設備資訊自動產生 ——————", "機型（Device Model）：",
      "系統版本（System Version）：", "Plinth版本（Plinth Version）：", "設備識別碼（Device ID）：",
      "—————— 請在此處描述你的問題 ——————", "問題描述：", "1. 問題現象：", "2. 重現步驟：", "3. 預期效果："}},
    {LanguageType::English,
     {"I encountered an issue while using the game. Below is my device information:",
      "—————— Auto-generated Device Information ——————", "Device Model: ", "System Version: ", "Plinth Version: ",
      "Device ID: ", "—————— Please describe your issue here ——————", "Issue Description:", "1. Issue Behavior:",
      "2. Reproduction Steps:", "3. Expected Result:"}},
    {LanguageType::Japanese,
     {"ゲームプレイ中に問題が発生しました。以下はデバイス情報です：", "—————— デバイス情報自動生成 ——————",
      "機種（Device Model）：", "システムバージョン（System Version）：", "Plinthバージョン（Plinth Version）：",
      "デバイスID（Device ID）：", "—————— ここに問題を記入してください ——————", "問題内容：", "1. 問題の現象：",
      "2. 再現手順：", "3. 期待する動作："}},
    {LanguageType::Korean,
     {"게임 이용 중 문제가 발생했습니다. 기기 정보는 다음과 같습니다：", "—————— 기기 정보 자동 생성 ——————",
      "기기 모델（Device Model）：", "시스템 버전（System Version）：", "Plinth 버전（Plinth Version）：",
      "기기 ID（Device ID）：", "—————— 여기에 문제를 설명해 주세요 ——————", "문제 설명：", "1. 문제 현상：",
      "2. 재현 단계：", "3. 기대 효과："}},
    {LanguageType::Russian,
     {"У меня возникла проблема при использовании игры. Ниже указана информация об устройстве:",
      "—————— Автоматически сгенерированная информация ——————", "Модель устройства (Device Model): ",
      "Версия системы (System Version): ", "Версия Plinth (Plinth Version): ", "ID устройства (Device ID): ",
      "—————— Опишите вашу проблему здесь ——————", "Описание проблемы:", "1. Симптомы проблемы:",
      "2. Шаги для воспроизведения:", "3. Ожидаемый результат:"}},
    {LanguageType::French,
     {"J'ai rencontré un problème dans le jeu. Voici mes informations sur l'appareil:",
      "—————— Informations appareil générées automatiquement ——————", "Modèle de l'appareil: ",
      "Version du système: ", "Version Plinth: ", "ID de l'appareil: ", "—————— Décrivez votre problème ici ——————",
      "Description du problème:", "1. Phénomène du problème:", "2. Étapes pour reproduire:", "3. Résultat attendu:"}},
};

}  // namespace

std::string ReportMail::Body(LanguageType language) {
    for (const BodyText& b : kBodies) {
        if (b.language != language) continue;
        const auto& p = b.pieces;
        std::string body;
        // Eleven pieces give twelve lines, because the empty string after piece 6 puts a blank
        // line before the issue label. With a model of "X1" the third line in English reads
        // "Device Model: X1".
        for (const std::string& line :
             {std::string(p[0]), std::string(p[1]), p[2] + FeedbackMail::GetDeviceModel(),
              p[3] + FeedbackMail::GetSystemVersion(), p[4] + std::string(PEBBLECAST_VERSION),
              p[5] + engine::Platform::DeviceUniqueIdentifier(), std::string(p[6]), std::string(), std::string(p[7]),
              std::string(p[8]), std::string(p[9]), std::string(p[10])})
            body += line + "\n";
        return body;
    }
    // Reached when no row matches, as for German; the link then ends in "&body=".
    return {};
}

// Subject and body are escaped because a raw & or line break in them would cut the field short.
// The address goes in unchanged, so it must already be fit for a URL.
std::string ReportMail::Link(const std::string& targetEmail, const std::string& subject, LanguageType language) {
    return "mailto:" + targetEmail + "?subject=" + FeedbackMail::EscapeURL(subject) +
           "&body=" + FeedbackMail::EscapeURL(Body(language));
}

void ReportMail::Open(const std::string& targetEmail, const std::string& subject, LanguageType language) {
    if (engine::Platform::OpenURL(Link(targetEmail, subject, language))) {
        Log::Info("成功打开系统邮件客户端，已自动填充设备信息");
    } else {
        Log::Error("打开邮件失败：the desktop's mail opener could not be started");
    }
}

}  // namespace game
