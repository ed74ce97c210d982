/*
 * Puts a parameter editor on screen for a test and reads back what it did. A test first stores
 * rows with parametro, then calls editor, which builds the window around a hand-driven clock,
 * loads the code and opens the list. After that, chaves reports what the grid shows and coluna
 * what the table holds, so a test can compare the two.
 */
#include "EditorFixture.h"

#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "fixtures/Rows.h"

namespace configuracaotest {

void EditorTest::TearDown()
{
    // The window goes first, so it never outlives what the base fixture takes down.
    editor_.reset();
    dadostest::DadosTest::TearDown();
}

int EditorTest::parametro(const QString& sistema, const QString& chave, const QVariant& valor, const QString& grupo,
                          const QString& descricao)
{
    QVariantMap colunas{{"SISTEMA", sistema}, {"PARAMETRO", chave}, {"VALOR", valor}};
    // An empty group is left out of the insert, so the column gets its default rather than an
    // empty string.
    if (!grupo.isEmpty())
        colunas.insert("GRUPO", grupo);
    if (!descricao.isEmpty())
        colunas.insert("DESCRICAO", descricao);
    return support::insertRow(db(), "EMPRESACONFIG", colunas, "INDICE").toInt();
}

TEditorParametros& EditorTest::editor(TEditorParametros::Modo modo, const QString& codigo)
{
    editor_ = std::make_unique<TEditorParametros>(modo);
    auto r = std::make_unique<RelogioManual>();
    // Ownership moves to the editor below; this plain pointer is good only while that editor
    // lives, and another call to editor replaces both.
    relogio = r.get();
    editor_->defineTemporizador(std::move(r));
    editor_->defineCodigo(codigo);
    editor_->show();
    editor_->AbreLista();
    return *editor_;
}

QStringList EditorTest::chaves()
{
    QStringList out;
    db::DataSet& ds = *editor_->Config;
    for (int row = 0; row < ds.displayRowCount(); ++row)
        ds.readDisplayRow(row, [&] { out << ds.field("PARAMETRO").asString(); });
    return out;
}

QVariant EditorTest::coluna(int indice, const QString& nome)
{
    // A column name cannot be a bound parameter, so it is written into the SQL text; only the
    // index is bound.
    return db::scalar(db(), QStringLiteral("SELECT %1 FROM EMPRESACONFIG WHERE INDICE = :I").arg(nome), {{"I", indice}});
}

}  // namespace configuracaotest
