// The infection-control tab: the antibiotic courses of the attendance, its antibiotic
// items and its culture exams, and the report pages of the results and the cultures.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "data/xEnderecoWebLaudos.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "inpatient/prescription/xRel_Uso_Antibiotico.h"
#include "inpatient/prescription/xResumoAntibioticos.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryForm.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"


// Feeds the infection-control tab and checks whether the drugs of a medication line need the
// committee's approval or a usage report. CriaAntibioticos builds the datasets and grids once, and
// AtualizaAntibioticos then refills them for the attendance that atendimentoDoCabecalho yields.
// The two checks share produtosComMarca, which lists the flagged products of the current line's
// kit, and both act on the first one found. A still valid end date ends a check silently;
// otherwise the user is warned and led to a form. The report form is created on first use and
// shared by its check and its button.
int TCad_NotaMed::atendimentoDoCabecalho() const
{
    const bool temLinha = NotaMed->active() && !NotaMed->isEmpty();
    return temLinha ? NotaMed->field(QStringLiteral("CODIGOCPS")).asInteger() : atendimento;
}

void TCad_NotaMed::CriaAntibioticos()
{
    const TDados::Conexoes& c = dados_.conexoes();
    // Each dataset starts with attendance 0, a placeholder that AtualizaAntibioticos replaces
    // before it opens the two grid datasets.
    auto cria = [&](const char* nome, const QStringList& linhas) {
        auto* ds = new db::DataSet(c.Fatura, c.TransFatura, this);
        ds->setObjectName(QString::fromLatin1(nome));
        ds->sql().setLines(linhas);
        ds->param(QStringLiteral("CODIGOCPS")).setValue(0);
        return ds;
    };
    TabAntibioticos = cria("TabAntibioticos", SelectAntibioticosPrescritos());
    xTabAntibioticos = new db::DataSource(TabAntibioticos, this);
    TabAntibioticos1 = cria("TabAntibioticos1", SelectDiasAntibioticos());
    // The left join keeps culture exams that have no report yet, with an empty NUMLAUDO. The code
    // shown joins group and procedure, with 00 for a missing group: no group and procedure 123
    // give 00123.
    MapaCultura = cria("MapaCultura", {
        "SELECT L.INDICE AS NUMLAUDO, C2.DATA, C2.HORA, L.ASSINATURA1, S.A_NOME AS NOMEPROCEDIMENTO,",
        "  COALESCE(S.GRUPOSUS, '00') || COALESCE(C2.CODIGOAMB, '') AS CODIGOAMB",
        "FROM CPS2 C2 INNER JOIN SERVICOS S ON (S.CODIGOSERV = C2.CODIGOSERV) "
        "LEFT JOIN CPSLAUDO2 L ON (L.CODIGOCPS2 = C2.INDICE)",
        "WHERE C2.CODIGOCPS2 = :CODIGOCPS AND S.A_TIPO = 'E' AND S.A_NOME CONTAINING 'CULTURA'",
        "ORDER BY C2.DATA DESC",
    });
    xMapaCultura = new db::DataSource(MapaCultura, this);

    auto* l = new QVBoxLayout(d_->TabCCIH);
    auto* antib = new QGroupBox(QStringLiteral("Antibióticos"), d_->TabCCIH);
    auto* la = new QHBoxLayout(antib);
    d_->GridResumoAntibioticos = new QTableWidget(0, 3, antib);
    d_->GridResumoAntibioticos->setObjectName(QStringLiteral("GridResumoAntibioticos"));
    d_->GridResumoAntibioticos->setHorizontalHeaderLabels({QStringLiteral("Antibiotico"), QStringLiteral("Inicio"),
                                                       QStringLiteral("Fim")});
    d_->GridResumoAntibioticos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d_->GridResumoAntibioticos->verticalHeader()->hide();
    la->addWidget(d_->GridResumoAntibioticos, 1);
    d_->DBGrid17 = new ui::DBGrid(xTabAntibioticos, antib);
    d_->DBGrid17->setObjectName(QStringLiteral("DBGrid17"));
    // Both grids are for consultation only; a double click here goes to the prescription of the
    // row instead of editing it.
    d_->DBGrid17->setEditingEnabled(false);
    d_->DBGrid17->addColumn(QStringLiteral("A_NOTAMED"), QStringLiteral("Prescrição"), 70);
    d_->DBGrid17->addColumn(QStringLiteral("DATAHORA"), QStringLiteral("Data"), 80);
    d_->DBGrid17->addColumn(QStringLiteral("MEDICAMENT"), QStringLiteral("Descrição"), 220);
    d_->DBGrid17->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 60);
    d_->DBGrid17->addColumn(QStringLiteral("POSOLOGIA"), QStringLiteral("Posologia"), 90);
    d_->DBGrid17->addColumn(QStringLiteral("VIA"), QStringLiteral("VIA"), 70);
    d_->DBGrid17->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso"), 50);
    d_->DBGrid17->onDblClick = [this](ui::DBGrid&) { ui::guarded([this] { DBGrid17DblClick(); }); };
    la->addWidget(d_->DBGrid17, 2);
    l->addWidget(antib, 1);
    auto* cult = new QGroupBox(QStringLiteral("Culturas"), d_->TabCCIH);
    auto* lc = new QVBoxLayout(cult);
    d_->DBGrid18 = new ui::DBGrid(xMapaCultura, cult);
    d_->DBGrid18->setObjectName(QStringLiteral("DBGrid18"));
    d_->DBGrid18->setEditingEnabled(false);
    d_->DBGrid18->addColumn(QStringLiteral("NUMLAUDO"), QStringLiteral("Laudo"), 60);
    d_->DBGrid18->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
    d_->DBGrid18->addColumn(QStringLiteral("HORA"), QStringLiteral("Hora"), 50);
    d_->DBGrid18->addColumn(QStringLiteral("ASSINATURA1"), QStringLiteral("Assinado"), 90);
    d_->DBGrid18->addColumn(QStringLiteral("NOMEPROCEDIMENTO"), QStringLiteral("Descrição do Procedimento"), 250);
    d_->DBGrid18->addColumn(QStringLiteral("CODIGOAMB"), QStringLiteral("Codigo"), 90);
    lc->addWidget(d_->DBGrid18);
    d_->BotaoLaudoCultura = new QPushButton(QStringLiteral("Exibir laudo"), cult);
    d_->BotaoLaudoCultura->setObjectName(QStringLiteral("BotaoLaudoCultura"));
    lc->addWidget(d_->BotaoLaudoCultura, 0, Qt::AlignLeft);
    ui::connect(d_->BotaoLaudoCultura, &QPushButton::clicked, this, [this] { ExibeLaudoCultura(); });
    l->addWidget(cult, 1);

    // This button belongs to the results page, not to the tab built above, so PaginaResultados and
    // its layout must exist before this method runs.
    d_->BotaoLaudoResultado = new QPushButton(QStringLiteral("Exibir laudo"), d_->PaginaResultados);
    d_->BotaoLaudoResultado->setObjectName(QStringLiteral("BotaoLaudoResultado"));
    d_->PaginaResultados->layout()->addWidget(d_->BotaoLaudoResultado);
    ui::connect(d_->BotaoLaudoResultado, &QPushButton::clicked, this, [this] { ExibeLaudoResultado(); });
}

void TCad_NotaMed::AtualizaAntibioticos()
{
    if (!d_->TabCCIH)
        return;
    const int cps = atendimentoDoCabecalho();
    // The summary of courses is worked out from TabAntibioticos1, with today's date passed in, and
    // goes into a plain table; only the other two datasets feed data-aware grids.
    MostraCursosAntibioticos(*d_->GridResumoAntibioticos, CursosAntibioticosDoAtendimento(*TabAntibioticos1, cps, Agora().date()));
    for (db::DataSet* ds : {TabAntibioticos, MapaCultura}) {
        // The parameter is changed while the dataset is closed, so that the open runs the query
        // for the attendance now in the header.
        ds->close();
        ds->param(QStringLiteral("CODIGOCPS")).setValue(cps);
        ds->open();
    }
}

void TCad_NotaMed::DBGrid17DblClick()
{
    if (!TabAntibioticos->active() || TabAntibioticos->isEmpty())
        return;
    const int prescricao = TabAntibioticos->field(QStringLiteral("A_NOTAMED")).asInteger();
    if (prescricao <= 0)
        return;
    // The header is first narrowed to the chosen prescription, then AposMover does the work that
    // follows a change of row; the order matters because it must find the new row in place.
    EstreitaNaPrescricao(prescricao);
    AposMover();
}

// The address is built from the result row itself: its type, its CODIGOCPS2 as a large integer,
// and its date and time. Nothing opens when the base address fails its test or there is no current
// result.
void TCad_NotaMed::ExibeLaudoResultado()
{
    if (!BaseLaudosNoCampo(enderecoweblaudos))
        return;
    if (!LAUDOSLAB->active() || LAUDOSLAB->isEmpty())
        return;
    AbreEnderecoLaudo(EnderecoLaudo(enderecoweblaudos, LAUDOSLAB->field(QStringLiteral("A_TIPO")).asString(),
                                    LAUDOSLAB->field(QStringLiteral("CODIGOCPS2")).asLargeInt(),
                                    LAUDOSLAB->field(QStringLiteral("DATA")).asDate(),
                                    LAUDOSLAB->field(QStringLiteral("HORA")).asDateTime().time()));
}

void TCad_NotaMed::ExibeLaudoCultura()
{
    if (!BaseLaudosNoCampo(enderecoweblaudos))
        return;
    if (!MapaCultura->active() || MapaCultura->isEmpty())
        return;
    // Cultures are addressed by attendance and date with the fixed type L and no time, unlike the
    // laboratory results, which carry their own type and time.
    AbreEnderecoLaudo(EnderecoLaudo(enderecoweblaudos, QStringLiteral("L"), atendimentoDoCabecalho(),
                                    MapaCultura->field(QStringLiteral("DATA")).asDate(), std::nullopt));
}

// Returns the products of the current line's kit whose given flag is S, in the order of the kit.
// With products 10, 20 and 30, of which 20 and 30 are flagged, the result is 20, 30 and the
// callers work with 20. No current line or no stock database gives an empty list.
QList<int> TCad_NotaMed::produtosComMarca(const char* coluna)
{
    QList<int> produtos;
    db::Database* estoque = dados_.conexoes().Almoxa;
    if (!NotaMed2->active() || NotaMed2->isEmpty() || !estoque)
        return produtos;
    // The kit's contents are in the billing database and the product flags in the stock one, so
    // the codes are collected first and then looked up one by one instead of in a join.
    db::Statement kit(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    kit.setSql(QStringLiteral("SELECT CODIGO FROM PACOTE2 WHERE PACOTE = :K ORDER BY INDICE"));
    kit.param(QStringLiteral("K")).setValue(NotaMed2->field(QStringLiteral("A_KITS")).value());
    kit.execute();
    QList<int> doKit;
    while (kit.next())
        doKit << kit.value(0).toInt();
    // The column is one of the two flags of the checks, never outside input.
    const QString sql = QStringLiteral("SELECT %1 FROM PRODUTOS WHERE NUMERO = :P AND %1 IS NOT NULL")
                            .arg(QString::fromLatin1(coluna));
    // The value is trimmed before the comparison, so an S padded with blanks still counts.
    for (int p : doKit)
        if (db::scalar(*estoque, sql, {{QStringLiteral("P"), p}}, dados_.conexoes().TransAlmoxa).toString().trimmed() ==
            QLatin1String("S"))
            produtos << p;
    return produtos;
}

// Only a CCIHOBRIGATORIO of N switches the check off; an empty value leaves it on. The steps run
// from cheap to costly, and a form is reached only when a flagged drug has no authorisation
// reaching today.
void TCad_NotaMed::VerificaAutorizacaoCCIH()
{
    QString obrigatorio;
    BuscaParametro(QStringLiteral("CCIHOBRIGATORIO"), obrigatorio);
    if (obrigatorio.trimmed() == QLatin1String("N"))
        return;
    const QList<int> produtos = produtosComMarca("CCIH");
    if (produtos.isEmpty())
        return;
    const int produto = produtos.first();
    db::Database& banco = *dados_.conexoes().Fatura;
    db::Transaction* tr = dados_.conexoes().TransFatura;
    const int cps = atendimentoDoCabecalho();
    // Only the newest CCIH record for this drug and attendance counts, even if an older one ends
    // later.
    const QVariant fim = db::scalar(banco,
                                    QStringLiteral("SELECT FIRST 1 DATAFINAL FROM CCIH WHERE CODIGOMED = :P AND CPS = :C "
                                                   "ORDER BY INDICE DESC"),
                                    {{QStringLiteral("P"), produto}, {QStringLiteral("C"), cps}}, tr);
    // The end date is inclusive and its time is ignored: an authorisation ending on the 10th
    // passes all through the 10th and warns on the 11th. A missing record and an empty end date
    // both lead to the warning.
    if (!fim.isNull() && fim.toDateTime().date() >= Agora().date())
        return;
    ui::Dialogs::warning(QStringLiteral("Esta medicação deve ser avaliada pela CCIH."));
    PedidoCCIH pedido;
    pedido.prescricao = NotaMed->field(QStringLiteral("A_NOTAMED")).asInteger();
    pedido.codigocps = cps;
    pedido.produto = produto;
    pedido.antimicrobiano = NotaMed2->field(QStringLiteral("MEDICAMENT")).asString();
    db::DataSet& cps1 = *dados_.CPS1;
    pedido.cid = cps1.active() && !cps1.isEmpty() ? cps1.field(QStringLiteral("A_CID")).asString() : QString();
    pedido.nomepac = Nome_Paciente;
    pedido.datainicio = Agora();
    // The attendance's request for this drug, newest first, is brought up to date; a new
    // one is entered in the committee's form, so that nothing half filled is stored.
    pedido.indice = db::scalar(banco,
                               QStringLiteral("SELECT FIRST 1 INDICE FROM CCIH WHERE CPS = :C AND "
                                              "TRIM(ANTIMICROBIANO) = TRIM(:M) ORDER BY INDICE DESC"),
                               {{QStringLiteral("C"), cps}, {QStringLiteral("M"), pedido.antimicrobiano}}, tr)
                        .toInt();
    // An existing request is updated before the form opens, so it already carries the current
    // prescription. Diagnosis and name are cut to 4 and 100 characters before they are written.
    if (pedido.indice > 0)
        dados_.ExecutaSQL(QStringLiteral("UPDATE CCIH SET CID1 = :CID, NOMEPAC = :NOME, PRESCRICAO = :N, CPS = :C "
                                         "WHERE INDICE = :I"),
                          {{QStringLiteral("CID"), pedido.cid.left(4)},
                           {QStringLiteral("NOME"), pedido.nomepac.left(100)},
                           {QStringLiteral("N"), pedido.prescricao},
                           {QStringLiteral("C"), cps},
                           {QStringLiteral("I"), pedido.indice}});
    // The committee's form is reached through a hook that may be unset; the check then ends with
    // the warning and any update already made.
    if (AbreCCIH())
        AbreCCIH()(*this, pedido);
}

// Works like the committee check but looks at USORESERVADO and the newest usage report, whose end
// date is also inclusive. It has no parameter to switch it off, and a suspended item needs no
// report.
void TCad_NotaMed::VerificaRelatorioAntibiotico()
{
    const QList<int> produtos = produtosComMarca("USORESERVADO");
    if (produtos.isEmpty())
        return;
    const int produto = produtos.first();
    const int cps = atendimentoDoCabecalho();
    const QVariant fim = db::scalar(*dados_.conexoes().Fatura,
                                    QStringLiteral("SELECT FIRST 1 FINAL1 FROM REL_USO_ANTIBIOTICO WHERE CODIGOMED1 = :P "
                                                   "AND CPS = :C ORDER BY INDICE DESC"),
                                    {{QStringLiteral("P"), produto}, {QStringLiteral("C"), cps}},
                                    dados_.conexoes().TransFatura);
    if (!fim.isNull() && fim.toDate() >= Agora().date())
        return;
    if (NotaMed2->field(QStringLiteral("SUSPENSO")).asString() == QLatin1String("S"))
        return;
    ui::Dialogs::warning(QStringLiteral("Esta medicação deve ser ter um relatório de antibiótico."));
    TRel_Uso_Antibiotico& rel = RelatorioAntibiotico();
    rel.NumeroPrescricao = NotaMed->field(QStringLiteral("A_NOTAMED")).asInteger();
    rel.NumeroCPS = cps;
    rel.Abre(cps);
    // The new record must be started before PreencheDaPrescricao fills it, and the two numbers are
    // set before that because the form is reused and would otherwise keep those of its last use.
    rel.ccih->append();
    rel.PreencheDaPrescricao();
    ui::Modal::exec(rel);
}

// Creates the form on the first call and returns the same one afterwards, so callers must set
// NumeroPrescricao and NumeroCPS each time.
TRel_Uso_Antibiotico& TCad_NotaMed::RelatorioAntibiotico()
{
    if (!d_->Rel_Uso_Antibiotico)
        d_->Rel_Uso_Antibiotico = new TRel_Uso_Antibiotico(*this);
    return *d_->Rel_Uso_Antibiotico;
}

void TCad_NotaMed::RelAntibioticoClick()
{
    TRel_Uso_Antibiotico& rel = RelatorioAntibiotico();
    const bool temLinha = NotaMed->active() && !NotaMed->isEmpty();
    // Without a current prescription the number is 0, and the form still opens on its list for the
    // attendance. It is shown without blocking the sheet, unlike in VerificaRelatorioAntibiotico.
    rel.NumeroPrescricao = temLinha ? NotaMed->field(QStringLiteral("A_NOTAMED")).asInteger() : 0;
    rel.NumeroCPS = atendimentoDoCabecalho();
    rel.Abre(rel.NumeroCPS);
    rel.Relatorio->PageControl->setCurrentWidget(rel.Relatorio->TabLista);
    rel.show();
    rel.raise();
}
