// The image bank frame over a fresh images database, with the main data module (a
// logged user, the company) and scripted boxes and forms.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <QImage>
#include <QVariantMap>
#include <memory>

#include "fixtures/dados/DadosFixture.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "support/images/xBancoImagens.h"

namespace imagenstest {

class BancoImagensTest : public dadostest::DadosTest {
protected:
    static constexpr int kUsuario = 7;
    static constexpr int kMestre = 1;

    void SetUp() override;
    void TearDown() override;

    db::Database& imagens() { return *imagens_; }
    // The logged user becomes this one (the master and the fixture's user are stored).
    void logado(int codigo);
    // The frame on the images database, opened on `tipo` (shown, so its controls' visibility can be read).
    TBancoImagens& quadro(const QString& tipo = QStringLiteral("paciente5"));
    // One IMAGENS row; returns its NUMERO.
    int linha(const QString& tipo, const QString& nome, const QByteArray& imagem = {}, const QString& extensao = {},
              const QVariantMap& outras = {});
    QVariant coluna(int numero, const QString& nome);
    // The kinds the file dialog that `pede` opens offers; the dialog must ask for one
    // existing file to open, and is cancelled.
    QStringList filtrosDoArquivo(const std::function<void()>& pede);

    static QByteArray jpeg(int largura, int altura, QColor cor = Qt::red);
    static QByteArray figura(int largura, int altura, const char* formato, QColor cor = Qt::blue);
    static QByteArray pdf(int paginas);

    ui::testing::ScriptedDialogs dialogs;
    ui::testing::ScriptedModal modal;
    std::unique_ptr<TBancoImagens> quadro_;

private:
    std::unique_ptr<db::Database> imagens_;
};

}  // namespace imagenstest
