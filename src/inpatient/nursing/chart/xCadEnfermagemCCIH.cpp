// "CCIH/Infecto": the antibiotic courses of the stay from its locked prescriptions, the
// antibiotic lines and the culture exams, and the courses as a text table in the
// physician's note.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "data/xEnderecoWebLaudos.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "inpatient/nursing/xColunasGrade.h"
#include "inpatient/nursing/xExamesEnfermagem.h"
#include "inpatient/prescription/xResumoAntibioticos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

// Sets up the antibiotics and cultures view: three datasets, their grids and the buttons that act
// on them. No dataset is opened here. TabAntibioticos1 gets no data source because it is only the
// input AtualizaAntibioticos hands to the course calculation. TabAntibioticos and MapaCultura feed
// the two database grids, and ExibeLaudoCultura works on the row MapaCultura stands on. The
// insertion buttons all lead to InsereTabelaAntibiotico, which refreshes the summary grid on its
// way to the note. This must run after the tabs are settled, since it tests them for null.
void TCad_Enfermagem::CriaCCIH()
{
    db::Database* banco = dados_.CPS1->database();
    db::Transaction* transacao = dados_.CPS1->transaction();
    // The three datasets share the database and transaction of CPS1, so they read within the same
    // transaction as the attendance. The chart is their parent and owns them.
    auto cria = [&](const char* nome, const QStringList& linhas) {
        auto* ds = new db::DataSet(banco, transacao, this);
        ds->setObjectName(QString::fromLatin1(nome));
        ds->sql().setLines(linhas);
        return ds;
    };
    TabAntibioticos1 = cria("TabAntibioticos1", SelectDiasAntibioticos());
    TabAntibioticos = cria("TabAntibioticos", SelectAntibioticosPrescritos());
    // The left join keeps a culture that has no report yet, with NUMLAUDO null, and
    // ExibeLaudoCultura tests for exactly that. A culture with two report rows is listed twice.
    // The code column joins group and code, with '00' for a null group: null and '12345678' give
    // '0012345678'. The newest exam comes first.
    MapaCultura = cria("MapaCultura",
                       {"SELECT C2.INDICE, L.NUMLAUDO, C2.DATA, C2.HORA, L.ASSINATURA1, S.A_NOME AS NOMEPROCEDIMENTO,",
                        "COALESCE(C2.GRUPOSUS, '00') || COALESCE(C2.CODIGOAMB, '') AS CODIGOAMB",
                        "FROM CPS2 C2 INNER JOIN SERVICOS S ON (S.CODIGOSERV = C2.CODIGOSERV)",
                        "LEFT JOIN CPSLAUDO2 L ON (L.CODIGOCPS2 = C2.INDICE)",
                        "WHERE C2.CODIGOCPS2 = :CODIGOCPS AND S.A_TIPO = 'E' AND S.A_NOME CONTAINING 'CULTURA'",
                        "ORDER BY C2.DATA DESC, C2.HORA DESC"});
    xTabAntibioticos = new db::DataSource(TabAntibioticos, this);
    xMapaCultura = new db::DataSource(MapaCultura, this);

    // RemoveAba leaves TabCCIH null when the tab is switched off. The widgets are then built on
    // the chart itself and put in no layout, so that GridResumoAntibioticos still exists for
    // AtualizaAntibioticos, which uses it without a test.
    QWidget* pagina = d_->TabCCIH ? d_->TabCCIH : this;
    auto* antibioticos = new QGroupBox(QStringLiteral("Antibióticos"), pagina);
    auto* la = new QHBoxLayout(antibioticos);
    d_->GridResumoAntibioticos = new QTableWidget(0, 3, antibioticos);
    d_->GridResumoAntibioticos->setObjectName(QStringLiteral("GridResumoAntibioticos"));
    d_->GridResumoAntibioticos->setHorizontalHeaderLabels(
        {QStringLiteral("Antibiotico"), QStringLiteral("Inicio"), QStringLiteral("Fim")});
    d_->GridResumoAntibioticos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d_->GridResumoAntibioticos->verticalHeader()->hide();
    la->addWidget(d_->GridResumoAntibioticos, 1);
    d_->DBGridTabAntibioticos = new ui::DBGrid(xTabAntibioticos, antibioticos);
    d_->DBGridTabAntibioticos->setObjectName(QStringLiteral("DBGridTabAntibioticos"));
    d_->DBGridTabAntibioticos->setEditingEnabled(false);
    AdicionaColunasEnf(*d_->DBGridTabAntibioticos, {{"A_NOTAMED", "Prescrição", 70}, {"DATAHORA", "Data", 80},     {"MEDICAMENT", "Descrição", 220},
                   {"QUANTIDADE", "Quantidade", 60}, {"POSOLOGIA", "Posologia", 90}, {"VIA", "VIA", 70},
                   {"SUSPENSO", "Suspenso", 50}});
    la->addWidget(d_->DBGridTabAntibioticos, 2);
    auto* culturas = new QGroupBox(QStringLiteral("Culturas"), pagina);
    auto* lc = new QVBoxLayout(culturas);
    d_->DBGridMapaCultura = new ui::DBGrid(xMapaCultura, culturas);
    d_->DBGridMapaCultura->setObjectName(QStringLiteral("DBGridMapaCultura"));
    d_->DBGridMapaCultura->setEditingEnabled(false);
    d_->DBGridMapaCultura->addColumn(QStringLiteral("NUMLAUDO"), QStringLiteral("Laudo"), 60);
    d_->DBGridMapaCultura->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
    d_->DBGridMapaCultura->addColumn(QStringLiteral("HORA"), QStringLiteral("Hora"), 50);
    d_->DBGridMapaCultura->addColumn(QStringLiteral("ASSINATURA1"), QStringLiteral("Assinado"), 90);
    d_->DBGridMapaCultura->addColumn(QStringLiteral("NOMEPROCEDIMENTO"), QStringLiteral("Descrição do Procedimento"), 250);
    d_->DBGridMapaCultura->addColumn(QStringLiteral("CODIGOAMB"), QStringLiteral("Codigo"), 90);
    lc->addWidget(d_->DBGridMapaCultura);
    d_->SpeedButton19 = new QPushButton(QStringLiteral("Exibir laudo"), culturas);
    d_->SpeedButton19->setObjectName(QStringLiteral("SpeedButton19"));
    lc->addWidget(d_->SpeedButton19, 0, Qt::AlignLeft);
    ui::connect(d_->SpeedButton19, &QPushButton::clicked, this, [this] { ExibeLaudoCultura(); });
    if (d_->TabCCIH) {
        d_->TabCCIH->layout()->addWidget(antibioticos);
        d_->TabCCIH->layout()->addWidget(culturas);
    }

    // The table button on the physician's, diarist's, specialist's and nursing notes and
    // on the infection-control view.
    const QString legenda = QStringLiteral("Inserir Tabela de Antibiotico no Texto da Evolução");
    int n = 0;
    for (QWidget* aba : {d_->TabMedico, d_->TabDiarista, d_->TabMedEspecialista, d_->TabEvolucaoEnf, d_->TabCCIH}) {
        // A tab that was switched off is null and gets no button. The counter moves only past this
        // test, so the object names stay consecutive: without TabDiarista, the button on
        // TabMedEspecialista is number 2.
        if (!aba || !aba->layout())
            continue;
        auto* b = new QPushButton(legenda, aba);
        b->setObjectName(QStringLiteral("BotaoTabelaAntibiotico") + QString::number(++n));
        aba->layout()->addWidget(b);
        ui::connect(b, &QPushButton::clicked, this, [this] { InsereTabelaAntibiotico(); });
        d_->BotoesTabelaAntibiotico << b;
    }
}

// Works out the courses of the current attendance from TabAntibioticos1 with today's date, shows
// them in the summary grid and returns the same list. Grid and pasted table therefore come from
// one calculation. CriaCCIH must have run before, as both the dataset and the grid are used
// unchecked.
QList<CursoAntibiotico> TCad_Enfermagem::AtualizaAntibioticos()
{
    const QList<CursoAntibiotico> cursos =
        CursosAntibioticosDoAtendimento(*TabAntibioticos1, CodigoCPS(), QDate::currentDate());
    MostraCursosAntibioticos(*d_->GridResumoAntibioticos, cursos);
    return cursos;
}

// The courses are worked out before the editor is tested, so the summary grid is refreshed even
// when RemoveAba has cleared w_Texto2 and nothing can be pasted. Whichever tab the button sits on,
// the table goes to w_Texto2.
void TCad_Enfermagem::InsereTabelaAntibiotico()
{
    const QString tabela = TabelaAntibioticosTexto(AtualizaAntibioticos());
    if (!d_->w_Texto2)
        return;
    // Through the clipboard, as a paste at the note's cursor (a selection is replaced).
    QApplication::clipboard()->setText(tabela);
    // The paste takes what was just put on the clipboard, so the text must be set first; whatever
    // the user had copied before is replaced.
    d_->w_Texto2->paste();
}

// Opens the report of the culture selected in the grid. With no row it ends silently; with no
// report or no configured address it tells the user and stops.
void TCad_Enfermagem::ExibeLaudoCultura()
{
    if (!MapaCultura->active() || MapaCultura->isEmpty())
        return;
    if (MapaCultura->field(QStringLiteral("NUMLAUDO")).isNull()) {
        ui::Dialogs::information(QStringLiteral("EXAME NÃO LAUDADO AINDA!"));
        return;
    }
    QString base;
    BuscaParametro(QStringLiteral("enderecoweblaudos"), base);
    // The base address arrives through the output argument, and one made of blanks counts as not
    // defined.
    if (base.trimmed().isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Parametro enderecoweblaudos não definido para exibição de laudos"));
        return;
    }
    // The type comes from the row LAUDOSLAB stands on, not from the culture. It is empty when that
    // dataset is closed or has no rows.
    const QString tipo = LAUDOSLAB->active() && !LAUDOSLAB->isEmpty()
                             ? LAUDOSLAB->field(QStringLiteral("A_TIPO")).asString()
                             : QString();
    // The address is built from the exam's own INDICE, not from NUMLAUDO, which served only to
    // show that a report exists.
    AbreEnderecoLaudo(EnderecoLaudoCultura(base, MapaCultura->field(QStringLiteral("INDICE")).asLargeInt(), CodigoCPS(),
                                           tipo));
}
