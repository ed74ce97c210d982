/*
 * Builds and takes down the environment of the account page tests: the base fixture, the account
 * hooks and a window area in which the attendance record opens. Tests call abreRegistro first,
 * which stores an attendance and fills codigocps, cad and conta for the other helpers. Rows are
 * inserted straight into the tables, past the datasets and their rules, so a dataset already open
 * must be reopened to show them. The keyboard helpers drive the grids through real Qt events.
 */
#include "PaginasContaFixture.h"

#include <QApplication>
#include <QTest>

#include "billing/conta/xLigaConta.h"
#include "fixtures/Rows.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "reception/record/xGanchosCadCPS.h"
#include "reception/record/xRegistroAtendimento.h"

namespace paginascontatest {

void PaginasConta::SetUp()
{
    ItensContaTest::SetUp();
    // Installed after the base has prepared the data and before any record opens, so the record
    // finds the account hooks in place.
    LigaConta();
    area = new QMdiArea;
}

// Goes in reverse: the record is destroyed before the area that hosts it, and the base goes last.
// The hooks are global, so they are emptied to keep one test from reaching the next.
void PaginasConta::TearDown()
{
    RegistroAtendimento::Destroi();
    delete area;
    Ganchos_CadCPS() = {};
    Ganchos_Conta() = {};
    ItensContaTest::TearDown();
}

TCad_CPSConta& PaginasConta::abreRegistro(const QVariantMap& colunas)
{
    // The attendance must be stored before the record opens on it.
    codigocps = atendimento(colunas);
    cad = &RegistroAtendimento::Abre(*area, RegistroAtendimento::Abridor::Cirurgia);
    conta = TCad_CPSConta::De(*cad);
    if (!cps2().active())
        cps2().open();
    return *conta;
}

void PaginasConta::concede(const QString& programa, const QVariantMap& colunas)
{
    support::insertRow(db(), "ACESSOSM", junta({{"OPERADOR", kUsuario}, {"PROGRAMA", programa}}, colunas));
    db().defaultTransaction().commitRetaining();
    // The rights were loaded earlier, so the set is filtered on this user and reopened to pick up
    // the new one.
    db::DataSet& acessos = *Dados->Acesso;
    acessos.close();
    acessos.sql().setLine(1, QStringLiteral("WHERE OPERADOR = ") + QString::number(kUsuario));
    acessos.open();
}

void PaginasConta::tipoDoPlano(int fromconvenio)
{
    convenio({{"FROMCONVENIO", fromconvenio}});
}

// Columns in `colunas` replace the defaults, so a test names just what matters to it. The returned
// INDICE is the key for reading the row back.
int PaginasConta::itemDireto(int atendimento, const QString& codigo, int servico, const QVariantMap& colunas)
{
    return support::insertRow(db(), "CPS2",
                              junta({{"CODIGOCPS2", atendimento}, {"CODIGOAMB", codigo}, {"CODIGOSERV", servico},
                                     {"QUANTIDADE", 1}, {"VALOR", 1.0}, {"A_MEDICOS", contatest::kMedico},
                                     {"DATA", dia(referencia())}, {"HORA", hora(10)}, {"COBRAR", "S"},
                                     {"A_CODMOE", contatest::kMoeda}},
                                    colunas),
                              "INDICE")
        .toInt();
}

void PaginasConta::produtoMatMed(int codigo, const QVariantMap& colunas)
{
    support::insertRow(db(), "MATMED",
                       junta({{"CODIGOMM", codigo}, {"A_CODAMB", "72140046"}, {"A_NOME", "GAZE"}, {"CODIGO", 1},
                              {"A_ATIVO", "S"}},
                             colunas));
}

int PaginasConta::matMedDireto(int atendimento, int codigomm, const QVariantMap& colunas)
{
    return support::insertRow(db(), "CPS3",
                              junta({{"CODIGOCPS", atendimento}, {"CODIGOMM", codigomm}, {"QUANTIDADE", 1},
                                     {"UNITARIO", 1.0}, {"DATA", dia(referencia())}, {"HORA", hora(10)},
                                     {"COBRAR", "S"}},
                                    colunas),
                              "INDICE")
        .toInt();
}

void PaginasConta::tecla(QWidget* alvo, int codigo, const QString& texto)
{
    QKeyEvent baixa(QEvent::KeyPress, codigo, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &baixa);
    QKeyEvent solta(QEvent::KeyRelease, codigo, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &solta);
}

// The focus is asked for twice because the first key moves it: of "12", the 1 goes to the grid and
// the 2 to the editor it opened. Some widget must have the focus beforehand.
void PaginasConta::digita(const QString& texto)
{
    QTest::keyClicks(QApplication::focusWidget(), texto.left(1));
    QTest::keyClicks(QApplication::focusWidget(), texto.mid(1));
}

void PaginasConta::naColuna(TGradeConta& grade, int coluna)
{
    db::DataSet& itens = *grade.dataSet();
    // Appends just from browse, so a second call for another column stays on the row being
    // inserted.
    if (itens.isEmpty() && itens.state() == db::State::Browse)
        itens.append();
    grade.setSelectedIndex(coluna);
}

}  // namespace paginascontatest
