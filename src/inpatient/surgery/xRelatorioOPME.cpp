/*
 * Prints the request for orthoses, prostheses and special materials of one authorization. The
 * constructor only lays out the page and installs the handlers; Prepara then opens the request by
 * number, and Mostra prints or previews it and closes it again. Bound controls read the request
 * row directly, while the physician, diagnosis and signature need further queries and are filled
 * by PreencheRequisicao just before printing. The calls must therefore come in the order Prepara,
 * Mostra, for each request shown.
 */
#include "inpatient/surgery/xRelatorioOPME.h"

#include "core/xSGBD.h"
#include "data/xDados.h"
#include "registry/xCamposImpressos.h"
#include "data/xRubricaProfissional.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/DataRichText.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Units.h"
#include "registry/profissionais/xCabecalhoImpressos.h"

TRelatorioOPME::TRelatorioOPME()
{
    using report::px;
    // Without Dados the data set is created with no connection; the layout can still be built, and
    // PreencheRequisicao then leaves its fields blank.
    Solicitacao = std::make_unique<db::DataSet>(Dados ? Dados->conexoes().Fatura : nullptr,
                                                Dados ? Dados->conexoes().TransFatura : nullptr);
    // The LEFT JOIN keeps the request even when its patient code has no row in PACIENTE. Both
    // tables have MATRICULA and CONVENIO, so the patient's are renamed and the plain names mean
    // those of the request.
    Solicitacao->sql().setLines({
        QStringLiteral("SELECT SolicitaGuia.NUMERO, SolicitaGuia.CONVENIO, SolicitaGuia.CODIGOPAC, SolicitaGuia.A_DATA, "
                       "SolicitaGuia.A_HORA, SolicitaGuia.MATRICULA, SolicitaGuia.MEDRESP, SolicitaGuia.A_CID, "
                       "SolicitaGuia.TIPOGUIA, SolicitaGuia.DIARIAS, SolicitaGuia.OPME, SolicitaGuia.TIPOINTERNACAO, "
                       "SolicitaGuia.DATARESPOSTA, SolicitaGuia.HORARESPOSTA, SolicitaGuia.CODIGOCPS, SolicitaGuia.SUBTIPO, "
                       "Paciente.A_NOME, Paciente.MATRICULA AS PAC_MATRICULA, Paciente.CONVENIO AS PAC_CONVENIO, "
                       "Paciente.NASC, Paciente.SEXO"),
        QStringLiteral("FROM SOLICITAGUIA SolicitaGuia LEFT JOIN PACIENTE Paciente ON (Paciente.CODIGOPAC = SolicitaGuia.CODIGOPAC)"),
        QStringLiteral("WHERE SolicitaGuia.NUMERO = :NUMERO"),
    });
    db::DataSet* s = Solicitacao.get();

    Relatorio.title = QStringLiteral("Solicitação de Ortese, Protese e Materiais Especiais");
    Relatorio.page.setPaper(report::Paper::A4);
    Relatorio.page.orientation = report::Orientation::Portrait;
    Relatorio.setDataSet(s);
    const qreal largura = Relatorio.page.contentWidth();
    report::Band* cabecalho =
        CabecalhoImpressoProfissional(Relatorio, QStringLiteral("Solicitação de Ortese, Protese e Materiais Especiais"));
    // Placed 80 units in from the right edge of the content, so the request number follows the
    // page width.
    cabecalho->add<report::DataText>(QRectF(largura - px(80), 0, px(80), px(16)), s, QStringLiteral("NUMERO"));

    report::Band* t = Relatorio.addBand(report::BandType::Title, px(120));
    qreal y = 0;
    // Draws a caption at the current y and returns the rectangle for its value right below. y is
    // captured by reference, so raising it moves the following boxes to the next row: caption 14
    // plus value 16 makes 30, and the step of 36 leaves a gap of 6.
    const auto caixa = [&](const char* rotulo, qreal x, qreal w) {
        t->addLabel(QRectF(px(x), y, px(w), px(14)), QString::fromUtf8(rotulo))->font =
            report::font(QStringLiteral("Arial"), 7, report::Bold);
        return QRectF(px(x), y + px(14), px(w), px(16));
    };
    t->add<report::DataText>(caixa("Nome do Segurado", 0, 300), s, QStringLiteral("A_NOME"));
    t->add<report::DataText>(caixa("Código de Identificação do Segurado", 310, 200), s, QStringLiteral("MATRICULA"));
    t->add<report::DataText>(caixa("Data Nascimento", 520, 100), s, QStringLiteral("NASC"), QStringLiteral("dd/mm/yyyy"));
    y += px(36);
    w_Medico = t->addLabel(caixa("Redoda Responsável", 0, 300), {});
    w_Medico->name = QStringLiteral("w_Medico");
    w_Crm = t->addLabel(caixa("CRM do Médico Solic. e/ou CNPJ", 310, 200), {});
    w_Crm->name = QStringLiteral("w_Crm");
    auto* fax = t->addLabel(caixa("Nº Fax para Retorno", 520, 100), {});
    y += px(36);
    t->add<report::DataText>(caixa("Data da Solicitação", 0, 150), s, QStringLiteral("A_DATA"), QStringLiteral("dd/mm/yyyy"));
    // Replaces the provisional height of 120 with what the rows use: two steps of 36 plus 34 for
    // the last row give 106.
    t->height = y + px(34);

    report::Band* d = Relatorio.addBand(report::BandType::Detail, px(200));
    d->addLabel(QRectF(0, 0, px(100), px(14)), QStringLiteral("Diagnostico"));
    w_Diagnostico = d->addLabel(QRectF(0, px(14), px(460), px(16)), {});
    w_Diagnostico->name = QStringLiteral("w_Diagnostico");
    d->addLabel(QRectF(px(470), px(14), px(50), px(16)), QStringLiteral("CID-10:"));
    d->add<report::DataText>(QRectF(px(522), px(14), px(80), px(16)), s, QStringLiteral("A_CID"));
    d->addLabel(QRectF(0, px(36), px(100), px(14)), QStringLiteral("Solicitação"));
    // OPME is the free text of the request, so it gets a rich text control over the full content
    // width instead of a single-line field.
    d->add<report::DataRichText>(QRectF(0, px(52), largura, px(140)), s, QStringLiteral("OPME"));

    report::Band* sumario = Relatorio.addBand(report::BandType::Summary, px(160));
    sumario->addLabel(QRectF(0, 0, px(40), px(14)), QStringLiteral("Local"));
    auto* local = sumario->addLabel(QRectF(0, px(14), px(200), px(16)), {});
    sumario->addLabel(QRectF(px(210), 0, px(40), px(14)), QStringLiteral("Data"));
    sumario->add<report::DataText>(QRectF(px(210), px(14), px(100), px(16)), s, QStringLiteral("A_DATA"),
                                   QStringLiteral("dd/mm/yyyy"));
    sumario->addLabel(QRectF(px(320), 0, px(200), px(14)), QStringLiteral("Assinatura e Carimbo"));
    w_Assinatura = sumario->add<report::Picture>(QRectF(px(320), px(14), px(200), px(50)));
    w_Assinatura->name = QStringLiteral("w_Assinatura");
    // The scanned image is scaled to the 200 by 50 box, and keepRatio prevents it from being
    // distorted.
    w_Assinatura->stretch = true;
    w_Assinatura->keepRatio = true;
    // The signature box ends at 14 + 50 = 64, so the plan's section starts 8 units below it.
    qreal ys = px(72);
    sumario->addLabel(QRectF(0, ys, largura, px(14)), QStringLiteral("Uso Exclusivo do Convênio"));
    ys += px(16);
    const char* const usoConvenio[] = {"Código(s) Autorizado(s)", "Diárias", "Data", "Ass/Carimbo Consultória Técnica"};
    qreal x = 0;
    // Four framed boxes, 150 wide with a step of 154, start at 0, 154, 308 and 462; the last one
    // ends at 612.
    for (const char* r : usoConvenio) {
        auto* l = sumario->addLabel(QRectF(x, ys, px(150), px(40)), QString::fromUtf8(r));
        l->frame.setAll(true);
        x += px(154);
    }

    // Company data and request data are filled at print time, because in the constructor no
    // request is open yet. The labels fax and local are captured by pointer, as they are not
    // members.
    Relatorio.beforePrint = [this, fax, local](report::Report&, bool&) {
        fax->caption = CampoEmpresaImpresso("FAX").trimmed();
        local->caption = CampoEmpresaImpresso("CIDADE").trimmed();
        PreencheRequisicao();
    };
    RodapeImpressoProfissional(Relatorio, QStringLiteral("RelatorioOPME"));
}

// Defined here, where db::DataSet is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
TRelatorioOPME::~TRelatorioOPME() = default;

// The request is closed first so that the new number takes effect when the query is opened again;
// this lets one object serve several requests in turn.
void TRelatorioOPME::Prepara(int numero)
{
    Solicitacao->close();
    Solicitacao->param(QStringLiteral("NUMERO")).setValue(numero);
    Solicitacao->open();
}

void TRelatorioOPME::PreencheRequisicao()
{
    // Everything is emptied before the first return, so a request with missing data never shows
    // the physician, diagnosis or signature of the one printed before.
    w_Medico->caption.clear();
    w_Crm->caption.clear();
    w_Diagnostico->caption.clear();
    w_Assinatura->clear();
    db::DataSet& s = *Solicitacao;
    if (!s.active() || s.isEmpty() || !Dados)
        return;
    // Dados receives the patient only for a positive code; a request without a patient leaves its
    // current one as it was.
    if (s.field(QStringLiteral("CODIGOPAC")).asInteger() > 0)
        Dados->FixaPaciente(s.field(QStringLiteral("CODIGOPAC")).asString());
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    const QString crm = s.field(QStringLiteral("MEDRESP")).asString().trimmed();
    if (!crm.isEmpty()) {
        db::Statement q(banco, tr);
        // Several rows may carry the same CRM; the lowest INDICE wins. A CRM 1234 with UF BA is
        // printed as "1234 / BA", and with no row both labels stay blank.
        q.setSql(QStringLiteral("SELECT FIRST 1 NOME, CRM, UF FROM MEDICOSOLICITANTE WHERE CRM = :CRM ORDER BY INDICE"));
        q.param(QStringLiteral("CRM")).setValue(crm);
        q.execute();
        if (q.next()) {
            w_Medico->caption = q.value(0).toString().trimmed();
            w_Crm->caption = q.value(1).toString().trimmed() + QStringLiteral(" / ") + q.value(2).toString().trimmed();
            q.close();
        }
        // The signature is that of the professional holding the request's council number.
        const QVariant medico = db::scalar(
            banco, QStringLiteral("SELECT FIRST 1 A_MEDICOS FROM MEDICOS WHERE A_CREMEB = :CRM ORDER BY A_MEDICOS"),
            {{QStringLiteral("CRM"), crm}}, tr);
        // The signature comes from the image database, reached through SGBD; without it, or
        // without a matching professional, the picture stays empty.
        if (!medico.isNull() && SGBD)
            w_Assinatura->image = ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico.toInt(),
                                                               kAssinaturaDigitalizada, "JPEG");
    }
    // Comes after the lookup so that the caller's choice wins, also when the request names no
    // physician. The test is whether the optional holds a value, so a null image counts as a
    // choice and removes the signature.
    if (AssinaturaDoChamador)
        w_Assinatura->image = *AssinaturaDoChamador;
    const QString cid = s.field(QStringLiteral("A_CID")).asString().trimmed();
    // A code that is not in the CID table gives an empty description; the code itself is still
    // printed by its own bound field.
    if (!cid.isEmpty())
        w_Diagnostico->caption =
            db::scalar(banco, QStringLiteral("SELECT DESCR FROM CID WHERE CID10 = :CID"), {{QStringLiteral("CID"), cid}}, tr)
                .toString()
                .trimmed();
}

void TRelatorioOPME::Mostra(bool direto)
{
    if (direto)
        Relatorio.print();
    else
        Relatorio.preview();
    // Once closed, the request must be opened with Prepara before another Mostra, since
    // PreencheRequisicao stops at an inactive data set.
    Solicitacao->close();
}
