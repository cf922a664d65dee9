/*
 * Holds the window labels in one table, a row per label and a column per language, and hands out
 * single cells by reference. Only position ties a text to its key: rows follow the order of
 * WindowText and columns the order noted at Row, so a new label needs its enum entry and its row
 * at the same place in both lists.
 */
#include "windows/WindowTexts.h"

#include <algorithm>
#include <array>

namespace {

using Row = std::array<std::string, 7>;  // en kr jp fr es ru de

const std::array<Row, std::size_t(WindowText::Count)>& Table() {
    // Built on the first call and kept until the program ends. The size comes from
    // WindowText::Count, so one row too many fails to compile, while a missing row still compiles
    // and leaves the last label empty in every language.
    static const std::array<Row, std::size_t(WindowText::Count)> table = {{
        {"Out of hints", "힌트가 없어요", "ヒントがありません", "Plus d'indices", "Sin pistas", "Подсказки закончились",
         "Keine Tipps mehr"},
        {"Watch a short video to get one hint.", "짧은 영상을 보고 힌트 하나를 받으세요.",
         "短い動画を見てヒントを1つもらおう。", "Regardez une courte vidéo pour gagner un indice.",
         "Mira un vídeo corto y consigue una pista.", "Посмотрите короткое видео и получите подсказку.",
         "Sieh dir ein kurzes Video an und erhalte einen Tipp."},
        {"STAGE", "스테이지", "ステージ", "NIVEAU", "NIVEL", "ЭТАП", "STUFE"},
        {"CLEAR", "클리어", "クリア", "RÉUSSI", "SUPERADO", "ПРОЙДЕН", "GESCHAFFT"},
        {"Double!", "두 배!", "2倍！", "Double !", "¡Doble!", "Вдвойне!", "Doppelt!"},
        {"Next", "다음", "次へ", "Suivant", "Siguiente", "Дальше", "Weiter"},
        {"Menu", "메뉴", "メニュー", "Menu", "Menú", "Меню", "Menü"},
        {"Retry", "다시 하기", "リトライ", "Rejouer", "Reintentar", "Заново", "Nochmal"},
        {"Continue", "이어 하기", "つづける", "Continuer", "Continuar", "Продолжить", "Weiterspielen"},
        {"Time's up", "시간 종료", "時間切れ", "Temps écoulé", "Se acabó el tiempo", "Время вышло", "Zeit ist um"},
        {"Options", "설정", "設定", "Options", "Opciones", "Настройки", "Optionen"},
        {"Music", "음악", "音楽", "Musique", "Música", "Музыка", "Musik"},
        {"Sound effects", "효과음", "効果音", "Effets sonores", "Efectos de sonido", "Звуковые эффекты",
         "Soundeffekte"},
        {"Save and leave", "저장하고 나가기", "セーブしてもどる", "Sauver et quitter", "Guardar y salir",
         "Сохранить и выйти", "Speichern und gehen"},
        {"Evidence", "증거", "証拠", "Indice", "Prueba", "Улика", "Beweisstück"},
        {"The case board opens here in a later version.\nTap to return to the stage.",
         "사건 게시판은 다음 버전에서 열립니다.\n탭하면 스테이지로 돌아갑니다.",
         "事件ボードは今後のバージョンでここに開きます。\nタップでステージにもどります。",
         "Le tableau des enquêtes s'ouvrira ici dans une prochaine version.\nTouchez pour revenir au niveau.",
         "El tablero de casos se abrirá aquí en una próxima versión.\nToca para volver al nivel.",
         "Доска дел появится здесь в следующей версии.\nНажмите, чтобы вернуться к этапу.",
         "Die Fallwand öffnet sich hier in einer späteren Version.\nTippen, um zur Stufe zurückzukehren."},
        {"Press back again to quit", "한 번 더 누르면 종료됩니다", "もう一度押すと終了します",
         "Appuyez encore pour quitter", "Pulsa otra vez para salir", "Нажмите ещё раз, чтобы выйти",
         "Nochmal drücken zum Beenden"},
    }};
    return table;
}

}  // namespace

const std::string& WindowTexts::Get(WindowText key, Language language) {
    // The language's number is the column. A number outside the row is pulled to the nearer end:
    // -1 would read column 0 (en) and 9 would read column 6 (de).
    const int lang = std::clamp(int(language), 0, 6);
    // The key is not clamped, so it must be a real label: Count is one past the last row. The
    // reference points into the static table and stays valid after the call.
    return Table()[std::size_t(key)][std::size_t(lang)];
}
