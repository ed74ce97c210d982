/*
 * Takes the window kept for a form class through its life: the first ensure builds it with the
 * factory, a close hides it for reuse, and a delete makes the next ensure build another.
 */
#include "platform/ui/KeptSubWindow.h"

#include <QApplication>
#include <QMdiArea>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class FormaMantida : public QWidget {
public:
    // Clears the holder as the form dies; without it kept.form would still point at the deleted
    // form.
    ~FormaMantida() override { ui::KeptSubWindow<FormaMantida>::of().forget(this); }
};

}  // namespace

TEST(KeptSubWindow, isCreatedOnceHiddenOnCloseAndForgottenWhenDeleted)
{
    QMdiArea area;
    area.show();
    auto& kept = ui::KeptSubWindow<FormaMantida>::of();
    int criadas = 0;
    const auto cria = [&criadas] {
        ++criadas;
        return new FormaMantida;
    };

    EXPECT_TRUE(kept.ensure(area, cria));
    FormaMantida* primeira = kept.form;
    ASSERT_NE(primeira, nullptr);
    kept.showMaximized();
    EXPECT_TRUE(kept.window->isVisible());

    kept.window->close();
    QApplication::processEvents();
    EXPECT_FALSE(kept.ensure(area, cria));
    EXPECT_EQ(kept.form, primeira);
    EXPECT_EQ(criadas, 1);

    delete kept.window;
    EXPECT_EQ(kept.form, nullptr);
    EXPECT_EQ(kept.window, nullptr);
    EXPECT_TRUE(kept.ensure(area, cria));
    EXPECT_EQ(criadas, 2);
}
