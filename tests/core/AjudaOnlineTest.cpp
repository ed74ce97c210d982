/*
 * Checks which page address a help topic number leads to, and when the help refuses to open. The
 * fixture replaces the global opener with one that records each URL, so no browser starts, and
 * puts the opener and the configured address back after each test.
 */
#include "core/xAjudaOnline.h"

#include <gtest/gtest.h>

#include "core/xPrograma.h"
#include "platform/ui/testing/ScriptedDialogs.h"

namespace {
namespace WS_UNIDADE {

class AjudaOnline : public ::testing::Test {
protected:
    void SetUp() override
    {
        guardado_ = URLIndice;
        abridor_ = AbridorAjudaOnline();
        AbridorAjudaOnline() = [this](const QUrl& u) { abertos.push_back(u); };
    }
    void TearDown() override
    {
        URLIndice = guardado_;
        AbridorAjudaOnline() = abridor_;
    }
    std::vector<QUrl> abertos;

private:
    QString guardado_;
    std::function<void(const QUrl&)> abridor_;
};

TEST_F(AjudaOnline, theTopicPageOfTheConfiguredSiteOpens)
{
    URLIndice = QStringLiteral("https://ajuda.hospital.br/index.asp?INDICE=");
    EXPECT_TRUE(AbreAjudaOnline(553));
    ASSERT_EQ(abertos.size(), 1u);
    // The topic number is appended to the configured address as it stands, so that address has to
    // end where the number belongs.
    EXPECT_EQ(abertos.front().toString(), QStringLiteral("https://ajuda.hospital.br/index.asp?INDICE=553"));
}

TEST_F(AjudaOnline, withoutAWebSiteNothingOpensAndTheUserIsTold)
{
    // Three addresses that are not a web site: none at all, a local file, and a relative path
    // without a scheme. Each pass has its own scripted dialogs, so each must show the message
    // once.
    for (const char* base : {"", "file:///tmp/index.asp?INDICE=", "ajuda/index.asp?INDICE="}) {
        URLIndice = QString::fromLatin1(base);
        ui::testing::ScriptedDialogs dialogs;
        dialogs.expect(ui::Information, QStringLiteral("A ajuda on-line não está configurada nesta instalação."));
        EXPECT_FALSE(AbreAjudaOnline(6)) << base;
    }
    EXPECT_TRUE(abertos.empty());
}

}  // namespace WS_UNIDADE
}  // namespace
