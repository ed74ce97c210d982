/*
 * Tests the translation of stored edit masks into Qt input masks, and of values to and from the
 * text shown. A stored mask has three parts split by semicolons: the pattern, a flag saying
 * whether literals are kept in the value, and the blank character.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "platform/ui/EditMask.h"

using ui::EditMask;

TEST(EditMask, convertsToQtInputMasks)
{
    struct Case {
        const char* stored;
        const char* qt;
        bool saveLiterals;
    };
    // The digits swap meaning: a stored 0 is a required digit, which Qt writes as 9, and a stored
    // 9 an optional one, which Qt writes as 0. A leading "!" is dropped. An escape survives only
    // where Qt would read the letter as a mask character, so \D and \a keep theirs and \t becomes
    // a plain t.
    const Case cases[] = {
        {"!99/99/9999;1;_", "00/00/0000;_", true},
        {"00000\\-999;0;_", "99999-000;_", false},
        {"000\\.000\\.000\\-00;0;_", "999.999.999-99;_", false},
        {"!\\(99\\)00000-0000;1;_", "(00)99999-9999;_", true},
        {">LL;1; ", ">AA; ", true},
        {"99:99;1;_", "00:00;_", true},
        {"AAA-0000;0;*", "NNN-9999;*", false},
        {"\\D\\a\\t\\a 99;1;_", "\\D\\at\\a 00;_", true},
    };
    for (const Case& c : cases) {
        const EditMask mask(c.stored);
        EXPECT_EQ(mask.qtInputMask(), c.qt) << c.stored;
        EXPECT_EQ(mask.saveLiterals(), c.saveLiterals) << c.stored;
    }
    EXPECT_TRUE(EditMask("").isEmpty());
    EXPECT_EQ(EditMask("").qtInputMask(), "");
}

TEST(EditMask, valueFromTheShownText)
{
    struct Case {
        const char* stored;
        const char* shown;
        const char* value;
    };
    // With literals kept, "15/12/____" gives "15/12/", but a box with nothing typed gives an empty
    // value, not "//".
    const Case cases[] = {
        {"!99/99/9999;1;_", "15/12/2026", "15/12/2026"},
        {"!99/99/9999;1;_", "__/__/____", ""},
        {"!99/99/9999;1;_", "15/12/____", "15/12/"},
        {"00000\\-999;0;_", "40000-123", "40000123"},
        {"00000\\-999;0;_", "_____-___", ""},
        {"000\\.000\\.000\\-00;0;_", "123.456.789-09", "12345678909"},
        {"!\\(99\\)00000-0000;1;_", "(71)99999-888_", "(71)99999-888"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditMask(c.stored).valueOf(c.shown), c.value) << c.stored << " " << c.shown;
    }
}

// The value goes into a Qt box and comes back unchanged, with or without its literals.
TEST(EditMask, roundTripThroughALineEdit)
{
    struct Case {
        const char* stored;
        const char* value;
        const char* shown;
    };
    const Case cases[] = {
        {"00000\\-999;0;_", "40000123", "40000-123"},
        {"00000\\-999;1;_", "40000-123", "40000-123"},
        {"!99/99/9999;1;_", "05/01/2024", "05/01/2024"},
        {"000\\.000\\.000\\-00;0;_", "12345678909", "123.456.789-09"},
        {"!99/99/9999;1;_", "", "__/__/____"},
    };
    for (const Case& c : cases) {
        const EditMask mask(c.stored);
        QLineEdit edit;
        edit.setInputMask(mask.qtInputMask());
        edit.setText(mask.textFor(c.value));
        EXPECT_EQ(edit.displayText(), c.shown) << c.stored;
        // Reads displayText(), which still holds the blanks that valueOf() has to recognise.
        EXPECT_EQ(mask.valueOf(edit.displayText()), c.value) << c.stored;
    }
}
