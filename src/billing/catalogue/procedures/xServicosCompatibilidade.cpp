// Page "Atualiza SUS", "Compatibilidade": the second step, which stores the grid of the SUS
// compatibilities the first step read from the public file.
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "billing/catalogue/procedures/xServicos.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/Dialogs.h"

namespace {

// Builds the two-tab SUS update page and writes the rows of sgTabela to RL_PROC_COMPATIVEL.
// criaCompatibilidade creates the widgets and the grid, whose row 0 holds the column titles, and
// SpeedButton10Click reads that grid by column position from row 1 on. The order of the seven
// columns is therefore a contract between the two methods. The delete and the insert put the
// competence through the same conversion, so that both address the same stored value.
const QString kLegendaPasso2 = QStringLiteral("2º Passo -  Importar Arquivo");

// QTableWidget returns null for a cell that was never filled; such a cell reads as an empty text,
// the same as one holding only blanks.
QString celula(const QTableWidget* g, int linha, int coluna)
{
    const QTableWidgetItem* i = g->item(linha, coluna);
    return i ? i->text().trimmed() : QString();
}

// "201805" (year, month) as stored: "052018".
QString competenciaGravada(const QString& texto) { return texto.mid(4, 2) + texto.left(4); }

}  // namespace

void TCad_Servicos::criaCompatibilidade()
{
    auto* l = new QVBoxLayout(tbAtualizaSUS);
    PageControlArquivo = new QTabWidget(tbAtualizaSUS);
    PageControlArquivo->setObjectName(QStringLiteral("PageControlArquivo"));
    l->addWidget(PageControlArquivo);
    tabProcedimento = new QWidget;
    tabProcedimento->setObjectName(QStringLiteral("tabProcedimento"));
    PageControlArquivo->addTab(tabProcedimento, QStringLiteral("Procedimentos"));
    tabCompatibilidade = new QWidget;
    tabCompatibilidade->setObjectName(QStringLiteral("tabCompatibilidade"));
    PageControlArquivo->addTab(tabCompatibilidade, QStringLiteral("Compatibilidade"));

    auto* lc = new QGridLayout(tabCompatibilidade);
    edArquivoCompatibilidade = new QLineEdit(tabCompatibilidade);
    edArquivoCompatibilidade->setObjectName(QStringLiteral("edArquivoCompatibilidade"));
    SpeedButton8 = new QPushButton(QStringLiteral("..."), tabCompatibilidade);
    SpeedButton8->setObjectName(QStringLiteral("SpeedButton8"));
    btnProcessar = new QPushButton(QStringLiteral("1º Passo - Processar Arquivo"), tabCompatibilidade);
    btnProcessar->setObjectName(QStringLiteral("btnProcessar"));
    SpeedButton10 = new QPushButton(kLegendaPasso2, tabCompatibilidade);
    SpeedButton10->setObjectName(QStringLiteral("SpeedButton10"));
    lc->addWidget(edArquivoCompatibilidade, 0, 0);
    lc->addWidget(SpeedButton8, 0, 1);
    lc->addWidget(btnProcessar, 1, 0);
    lc->addWidget(SpeedButton10, 1, 1);

    // Runs once both tabs exist but before sgTabela is assigned, so nothing in that call can rely
    // on the grid.
    criaProcedimentosSUS();

    // A child of the whole page rather than of a tab, so the grid stays in view below whichever
    // tab is selected.
    sgTabela = new QTableWidget(1, 7, tbAtualizaSUS);
    sgTabela->setObjectName(QStringLiteral("sgTabela"));
    const char* titulos[] = {"COD. PRINCIPAL",       "COD. REG. PRINCIPAL", "COD. PROC. COMPATIVEL", "REG. COMPATIVEL",
                             "TIPO COMPATIBILIDADE", "QTDE. PERMITIDA",     "COMPETENCIA"};
    for (int c = 0; c < 7; ++c)
        sgTabela->setItem(0, c, new QTableWidgetItem(QString::fromLatin1(titulos[c])));
    l->addWidget(sgTabela, 1);
}

void TCad_Servicos::SpeedButton10Click()
{
    if (!ui::Dialogs::ask(QStringLiteral("Tem certeza que deseja importar o arquivo selecionado?")))
        return;
    // Set only after the question is accepted; it puts the caption back on success and also when a
    // refusal or a database error leaves the method midway.
    auto legenda = qScopeGuard([this] { SpeedButton10->setText(kLegendaPasso2); });
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction& tr = *Dados->conexoes().TransFatura;
    // One unit of work: the competences of the grid are replaced, so that loading the same
    // file again keeps one copy, and an error leaves what was stored before.
    db::UnitOfWork unidade(tr);
    QSet<QString> competencias;
    for (int r = 1; r < sgTabela->rowCount(); ++r)
        competencias.insert(competenciaGravada(celula(sgTabela, r, 6)));
    // The deletes all come before the first insert: deleting inside the row loop would remove rows
    // of the same competence just stored. Two hundred rows of "201805" give one entry, "052018",
    // and one delete.
    for (const QString& c : competencias)
        db::exec(banco, QStringLiteral("delete from RL_PROC_COMPATIVEL where COMPETENCIA = :COMPETENCIA"),
                 {{QStringLiteral("COMPETENCIA"), c}}, &tr);
    db::Statement insere(banco, &tr);
    insere.setSql(QStringLiteral(
        "insert into RL_PROC_COMPATIVEL (CODIGO_PRINCIPAL, REGISTRO_PRINCIPAL, CODIGO_COMPATIVEL,\n"
        "REGISTRO_COMPATIVEL, TIPO_COMPATIBILIDADE, QTDE_PERMITIDA, COMPETENCIA)\n"
        "values (:CODIGO_PRINCIPAL, :REGISTRO_PRINCIPAL, :CODIGO_COMPATIVEL, :REGISTRO_COMPATIVEL,\n"
        ":TIPO_COMPATIBILIDADE, :QTDE_PERMITIDA, :COMPETENCIA)"));
    // Same order as grid columns 0 to 4; columns 5 and 6 need a conversion and are set apart
    // below.
    const char* colunas[] = {"CODIGO_PRINCIPAL", "REGISTRO_PRINCIPAL", "CODIGO_COMPATIVEL", "REGISTRO_COMPATIVEL",
                             "TIPO_COMPATIBILIDADE"};
    for (int r = 1; r < sgTabela->rowCount(); ++r) {
        // The loop keeps the event loop from running, so the progress shown on the button needs an
        // immediate repaint.
        SpeedButton10->setText(celula(sgTabela, r, 0));
        SpeedButton10->repaint();
        for (int c = 0; c < 5; ++c)
            insere.param(QString::fromLatin1(colunas[c])).setValue(celula(sgTabela, r, c));
        const QString quantidade = celula(sgTabela, r, 5);
        bool numero = true;
        const int q = quantidade.toInt(&numero);
        // An empty text also fails toInt, hence the separate test: an empty cell is stored as
        // null, "2" as 2, and "2,5" is refused with its row number, which ends the import before
        // the commit.
        if (!quantidade.isEmpty() && !numero)
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Quantidade permitida inválida na linha %1: \"%2\"")
                                               .arg(r)
                                               .arg(quantidade));
        insere.param(QStringLiteral("QTDE_PERMITIDA")).setValue(quantidade.isEmpty() ? QVariant() : QVariant(q));
        insere.param(QStringLiteral("COMPETENCIA")).setValue(competenciaGravada(celula(sgTabela, r, 6)));
        insere.execute();
    }
    unidade.commit();
    ui::Dialogs::information(QStringLiteral("Importação realizada com sucesso."));
}
