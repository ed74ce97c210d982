// The main data module as the running program holds it, on fresh databases: the
// connections module and the parameter readers on the same main database file, the
// institution (code 1) and one health plan stored, the module created with the rules
// under test attached, a logged user and scripted message boxes.
#pragma once

#include <QDate>
#include <QVariantMap>

#include "platform/ui/testing/ScriptedDialogs.h"
#include "support/dados/DadosFixture.h"

namespace dadostest {

class ProgramaTest : public DadosTest {
protected:
    static constexpr int kUsuario = 7;
    static constexpr int kMestre = 1;

    explicit ProgramaTest(int convenio) : convenio_(convenio) {}

    void SetUp() override;
    void TearDown() override;

    // What SetUp asks of the fixture, in this order, before the module is created: the
    // ini lines (config.ini after its [sgbd] section), the columns of the institution
    // and of the plan beyond their name, and any further rows.
    virtual QString configIni() const { return {}; }
    virtual QString userIni() const { return {}; }
    virtual QVariantMap colunasEmpresa() const { return {}; }
    virtual QVariantMap colunasConvenio() const { return {}; }
    virtual void preparaBanco() {}
    // Once the module exists: attaches the rules under test.
    virtual void ligaRegras() {}

    // A parameter of this program (the in-memory copy), one of the logged user, one of a
    // system's rows in the parameter table.
    void parametro(const QString& chave, const QString& valor);
    void parametroUsuario(const QString& chave, const QString& valor);
    void parametroSistema(const QString& sistema, const QString& chave, const QString& valor);
    // Columns of the institution and of a plan (the fixture's unless told; another one is
    // stored first), read again by the module.
    void empresa(const QVariantMap& colunas);
    void convenio(const QVariantMap& colunas, int codigo = 0);
    QVariant coluna(const QString& tabela, const QString& nome, const QString& chave, const QVariant& valor);
    void entraMestre() { entra(kMestre, QStringLiteral("ADMINISTRADOR")); }

    // The default columns of a row with the test's own laid over them.
    static QVariantMap junta(QVariantMap padrao, const QVariantMap& colunas);
    static QDateTime dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

    ui::testing::ScriptedDialogs dialogs;

private:
    int convenio_;
};

}  // namespace dadostest
