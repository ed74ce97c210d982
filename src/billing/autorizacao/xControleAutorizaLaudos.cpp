// The page "Laudos": the written reports of the item's patient, the typed exam reports of
// the selected one (edited here), and the report's print.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "billing/autorizacao/xControleAutoriza.h"
#include "billing/autorizacao/xTelaAutorizacao.h"
#include "billing/autorizacao/xGanchosControleAutoriza.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/IniFile.h"
#include "printing/xParametrosLidos.h"

namespace {
namespace WS_UNIDADE_LAUDOS {

// The default answers both for a settings file that is not loaded and for a missing key, so each
// caller decides through it what an absent setting means.
QString principal(const util::IniFile* ini, const QString& padrao)
{
    return ini ? ini->readString(QStringLiteral("main"), QStringLiteral("laudoporexame"), padrao).trimmed() : padrao;
}

}  // namespace WS_UNIDADE_LAUDOS
}  // namespace

// With "1" as the default, an absent setting counts as on. If IniConfig holds "0" but IniUser has
// no such key, the second test still gives true. The result is false only when both files hold
// another value and the general parameter is not "S".
bool TControleAutoriza::EditorPorExame()
{
    namespace u = WS_UNIDADE_LAUDOS;
    const QString um = QStringLiteral("1");
    return u::principal(IniConfig, um) == um || u::principal(IniUser, um) == um ||
           ParametroAparado("LaudoPorExameGeral") == QLatin1String("S");
}

// Here an absent setting counts as off and IniUser is not asked, so the page may edit by exam
// while the print uses the header's report.
bool TControleAutoriza::ImpressaoPorExame()
{
    return WS_UNIDADE_LAUDOS::principal(IniConfig, QString()) == QLatin1String("1") ||
           ParametroAparado("LaudoPorExameGeral") == QLatin1String("S");
}

// Builds the page as a master and detail pair: LCPS1 lists the patient's reports and LCPS2 the
// exams of the current one. Nothing is opened here; AbreLaudos sets the patient and opens both.
void TControleAutoriza::montaLaudos()
{
    using telaautorizacao::botao;
    db::Database* banco = d.conexoes().Fatura;
    db::Transaction* tr = d.conexoes().TransFatura;
    LCPS1 = new db::DataSet(banco, tr, this);
    LCPS1->sql().setLines(
        {QStringLiteral("SELECT L.CODIGOCPS, L.CODIGOPAC, L.CONVENIO, L.A_DATAFAT, L.A_HORA, L.A_CID, L.DATASAIDA, "
                        "L.HORASAIDA, L.SOLCNPJ, L.SOLCREMEB, L.SOLDATA, L.MEDRESP, L.LAUDO, L.NOMEMEDICO, "
                        "L.NUMEROORIGEM, L.SOLICITAINTER, C.DESCR"),
         QStringLiteral("FROM CPSLAUDO1 L LEFT JOIN CID C ON C.CID10 = L.A_CID"),
         QStringLiteral("WHERE L.CODIGOPAC = :CODIGOPAC"), QStringLiteral("ORDER BY L.A_DATAFAT, L.CODIGOCPS")});
    xLCPS1 = new db::DataSource(LCPS1, this);
    LCPS2 = new db::DataSet(banco, tr, this);
    LCPS2->sql().setLines(
        {QStringLiteral("SELECT L.INDICE, L.INDICE1, L.CODIGOCPS2, L.CODIGOSERV, L.DATA, L.HORA, L.DATASAIDA, "
                        "L.HORASAIDA, L.CHAPA, L.VIA, L.FILME, L.LAUDO, L.TRAVA, L.DICOMDIR, S.A_CODAMB"),
         QStringLiteral("FROM CPSLAUDO2 L LEFT JOIN SERVICOS S ON S.CODIGOSERV = L.CODIGOSERV"),
         QStringLiteral("WHERE L.CODIGOCPS2 = :CODIGOCPS AND L.LAUDO IS NOT NULL"), QStringLiteral("ORDER BY L.INDICE")});
    LCPS2->insertSql().setLines(
        {QStringLiteral("INSERT INTO CPSLAUDO2 (INDICE, INDICE1, CODIGOCPS2, CODIGOSERV, DATA, HORA, DATASAIDA, "
                        "HORASAIDA, CHAPA, VIA, FILME, LAUDO, TRAVA, DICOMDIR) VALUES (:INDICE, :INDICE1, :CODIGOCPS2, "
                        ":CODIGOSERV, :DATA, :HORA, :DATASAIDA, :HORASAIDA, :CHAPA, :VIA, :FILME, :LAUDO, :TRAVA, "
                        ":DICOMDIR)")});
    LCPS2->modifySql().setLines(
        {QStringLiteral("UPDATE CPSLAUDO2 SET INDICE1 = :INDICE1, CODIGOSERV = :CODIGOSERV, DATA = :DATA, HORA = :HORA, "
                        "DATASAIDA = :DATASAIDA, HORASAIDA = :HORASAIDA, CHAPA = :CHAPA, VIA = :VIA, FILME = :FILME, "
                        "LAUDO = :LAUDO, TRAVA = :TRAVA, DICOMDIR = :DICOMDIR WHERE INDICE = :OLD_INDICE")});
    LCPS2->deleteSql().setLines({QStringLiteral("DELETE FROM CPSLAUDO2 WHERE INDICE = :OLD_INDICE")});
    // New exam rows take their INDICE from the generator, and the update and delete find the row
    // by its old value.
    LCPS2->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CPSLAUDO2"));
    // The master source supplies :CODIGOCPS from the current LCPS1 row, so the parameter's name
    // must stay equal to that field's name. Exams whose LAUDO is null are left out by the select.
    LCPS2->setMasterSource(xLCPS1);
    // A typed report is stored at once, as the panel's other lists are.
    LCPS2->afterPost = [this](db::DataSet& s) { ReabreNoMesmo(s); };
    xLCPS2 = new db::DataSource(LCPS2, this);

    DBGrid2 = new ui::DBGrid(xLCPS1);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setGridReadOnly(true);
    DBGrid2->allowAppend = false;
    for (const auto& [campo, titulo] :
         {std::pair{"CODIGOCPS", "Laudo"}, std::pair{"NUMEROORIGEM", "Numero de Origem"}, std::pair{"A_DATAFAT", "Data"},
          std::pair{"A_CID", "Cid"}, std::pair{"DESCR", "Descrição do CID"},
          std::pair{"SOLICITAINTER", "Núm. Solicitação"}})
        DBGrid2->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    // The reports of the item's own request stand out from the patient's others.
    DBGrid2->setCellStyle([this](int, int, ui::CellStyle& estilo) {
        // With no current item the number stays null, and every report is then painted as one of
        // the others.
        const QVariant numero = Solicitacao->active() && !Solicitacao->isEmpty()
                                    ? Solicitacao->field(QStringLiteral("NUMERO")).value()
                                    : QVariant();
        const QVariant pedido = LCPS1->field(QStringLiteral("SOLICITAINTER")).value();
        if (!pedido.isNull() && !numero.isNull() && pedido.toInt() == numero.toInt()) {
            if (d.CorDBGrid.isValid())
                estilo.background = d.CorDBGrid;
            estilo.foreground = Qt::black;
        } else {
            // The other reports take the palette's highlight pair, while those of the item's own
            // request get black text and, if one is set, the configured background.
            estilo.background = DBGrid2->palette().color(QPalette::Highlight);
            estilo.foreground = DBGrid2->palette().color(QPalette::HighlightedText);
        }
    });

    NomePacienteLaudo = new QLabel;
    NomePacienteLaudo->setObjectName(QStringLiteral("NomePacienteLaudo"));
    DBRichEdit6 = new ui::DBRichEdit;
    DBRichEdit6->setObjectName(QStringLiteral("DBRichEdit6"));
    // The header list has no update: its report is read here, the exams' are typed.
    if (EditorPorExame()) {
        // The choice is made once, when the page is built; a setting changed later does not rebind
        // the editor.
        DBRichEdit6->bind(xLCPS2, QStringLiteral("LAUDO"));
    } else {
        DBRichEdit6->bind(xLCPS1, QStringLiteral("LAUDO"));
        DBRichEdit6->setDataReadOnly(true);
    }
    auto* data = new ui::DBText;
    data->bind(xLCPS1, QStringLiteral("A_DATAFAT"));
    auto* medico = new ui::DBText;
    medico->bind(xLCPS1, QStringLiteral("NOMEMEDICO"));
    BitBtn7 = botao(QStringLiteral("|<"), QStringLiteral("Primeiro"));
    BitBtn8 = botao(QStringLiteral("<"), QStringLiteral("Anterior"));
    BitBtn9 = botao(QStringLiteral(">"), QStringLiteral("Próximo"));
    BitBtn10 = botao(QStringLiteral(">|"), QStringLiteral("Último"));
    BitBtn18 = botao(QStringLiteral("Imprimir Laudo"));
    CheckBox5 = new QCheckBox(QStringLiteral("Direto p/ Impressora"));

    auto* pagina = new QVBoxLayout(tsLaudo);
    pagina->addWidget(DBGrid2, 1);
    pagina->addWidget(NomePacienteLaudo);
    pagina->addWidget(DBRichEdit6, 2);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Data")));
    rodape->addWidget(data);
    rodape->addWidget(new QLabel(QStringLiteral("Solicitante")));
    rodape->addWidget(medico, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn7, BitBtn8, BitBtn9, BitBtn10, BitBtn18, CheckBox5})
        rodape->addWidget(w);
    pagina->addLayout(rodape);

    // The steps are codes for NavegaLaudo, not distances: -2 and 2 jump to the first and last
    // report, -1 and 1 move by one.
    const std::pair<QPushButton*, int> passos[] = {{BitBtn7, -2}, {BitBtn8, -1}, {BitBtn9, 1}, {BitBtn10, 2}};
    // The step is copied into the lambda under its own name because a structured binding could not
    // be captured directly before C++20, and the copy also outlives the loop.
    for (const auto& [b, passo] : passos)
        connect(b, &QPushButton::clicked, this, ui::guard([this, passo = passo] { NavegaLaudo(passo); }));
    BitBtn18->setEnabled(bool(GanchosControleAutoriza().ImpLaudo2));
    connect(BitBtn18, &QPushButton::clicked, this, ui::guard([this] { BitBtn18Click(); }));
}

// Reloads the page for the list's current item, closing the former patient's data first. The print
// button is checked again because the hook may have been set after the page was built.
void TControleAutoriza::AbreLaudos()
{
    FechaLaudos();
    BitBtn18->setEnabled(bool(GanchosControleAutoriza().ImpLaudo2));
    const bool item = Solicitacao->active() && !Solicitacao->isEmpty();
    // Without an item the query runs with patient code 0 instead of keeping the previous patient's
    // code.
    LCPS1->param(QStringLiteral("CODIGOPAC")).setValue(item ? Solicitacao->field(QStringLiteral("CODIGOPAC")).value()
                                                            : QVariant(0));
    NomePacienteLaudo->setText(item ? Solicitacao->field(QStringLiteral("A_NOME")).asString().trimmed() : QString());
    // The master opens first, since the detail takes its parameter from the master's current row.
    LCPS1->open();
    LCPS2->open();
    LCPS2->first();
}

void TControleAutoriza::FechaLaudos()
{
    // The typed report is settled and the detail closed before the master, while the row it
    // belongs to is still current.
    if (LCPS2->active()) {
        LCPS2->checkBrowseMode();
        LCPS2->close();
    }
    LCPS1->close();
}

void TControleAutoriza::NavegaLaudo(int passo)
{
    if (!LCPS1->active())
        return;
    // A move in the master changes which exams the detail holds, so a report being typed has to be
    // settled first.
    LCPS2->checkBrowseMode();
    passo == -2 ? LCPS1->first() : passo == -1 ? LCPS1->prior() : passo == 1 ? LCPS1->next() : LCPS1->last();
    if (LCPS2->active())
        LCPS2->first();
}

// Collects the request and passes it to the print hook in one call. It does nothing when the page
// is closed, has no report or has no hook.
void TControleAutoriza::BitBtn18Click()
{
    const auto& imprime = GanchosControleAutoriza().ImpLaudo2;
    if (!LCPS1->active() || LCPS1->isEmpty() || !imprime)
        return;
    // Settling the edit before the request is filled lets the print work from the stored text and
    // not from one still being typed.
    LCPS2->checkBrowseMode();
    // One print of the report: each typed exam report in order, or the header's report.
    PedidoImpLaudo pedido;
    pedido.porExame = ImpressaoPorExame();
    // A print by exam needs at least one typed exam; it does not fall back on the header's report.
    if (pedido.porExame && (!LCPS2->active() || LCPS2->isEmpty()))
        return;
    pedido.codigocps = LCPS1->field(QStringLiteral("CODIGOCPS")).asInteger();
    // The signature is looked up by the report's MEDRESP and only when the image database object
    // exists; otherwise the request goes on with that field as it was created.
    if (SGBD)
        pedido.assinatura = ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens,
                                                         LCPS1->field(QStringLiteral("MEDRESP")).asInteger(),
                                                         kAssinaturaDigitalizada);
    pedido.direto = CheckBox5->isChecked();
    pedido.arquivoPdf = AnexoPendente();
    imprime(pedido);
}
