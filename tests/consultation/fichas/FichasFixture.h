// The attendance sheets over fresh main and images databases: one patient, one
// attendance, a professional, the registering user; helpers that store what a test adds
// and read a rendered sheet back as text.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include "fixtures/dados/ProgramaFixture.h"

namespace report {
class Document;
class Report;
}  // namespace report

namespace fichastest {

class FichasTest : public dadostest::ProgramaTest {
protected:
    static constexpr int kConvenio = 3;
    static constexpr int kPaciente = 41;
    static constexpr int kMedico = 5;
    static constexpr int kAtendimento = 900;

    FichasTest() : dadostest::ProgramaTest(kConvenio) {}
    void SetUp() override;
    QString configIni() const override;
    void preparaBanco() override;

    // An attendance of the fixture's patient with the test's columns.
    int atendimento(const QVariantMap& colunas, int codigocps = kAtendimento);
    // An image row (kind and key in `tipo`, the role in `nome`, CODIGO for its order).
    void imagem(const QString& tipo, const QString& nome, const QByteArray& conteudo, const QString& codigo);
    static QByteArray jpeg(QRgb cor);
    // Every text of a rendered document, one per line.
    static QString texto(const report::Document& documento);
    // The bar codes zbarimg reads on the first page.
    QStringList codigos(const report::Document& documento);
    static bool tem(const char* programa);
    // A parameter of this program, replacing an earlier value of the same key.
    void trocaParametro(const QString& chave, const QString& valor);

    QTemporaryDir saida;
};

}  // namespace fichastest
