/*
 * Checks that WaitCursor objects nest: when the inner one ends, the outer one's cursor stays, and
 * after both no override cursor is left.
 */
#include "platform/net/WaitCursor.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(WaitCursor, showsTheHourglassForItsLifetimeAndNests)
{
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        net::WaitCursor outer;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            net::WaitCursor inner;
        }
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
