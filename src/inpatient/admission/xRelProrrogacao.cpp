/*
 * Produces the authorization guide for rows of PRORROGACAO. A TRelProrrogacao owns its query;
 * Prepara opens it for one request number, fills the controls, notes the requesting doctor and
 * renders. The doctor's scanned signature can be fetched only after that, so both printing
 * functions call Prepara, set Assinatura and render again. ImprimeProrrogacoes builds a new report
 * for each request of an attendance, while ImprimeProrrogacao keeps one report between calls and
 * previews it.
 */
#include "inpatient/admission/xRelProrrogacao.h"

#include <QApplication>
#include <optional>

#include "core/xSGBD.h"
#include "data/xDados.h"
#include "inpatient/admission/xFormaGuardada.h"
#include "data/xRubricaProfissional.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "platform/ui/Dialogs.h"

// Accepts exactly one digit after trimming: " 3 " gives "Urgência", while "03", "5", letters and
// an empty text give an empty string. The length test is what rejects "03", which would convert to
// a valid index.
QString NomeTipoInternacao(const QString& tipoint)
{
    static const char* const nomes[] = {"Clínica", "Eletiva", "Cirúrgica", "Urgência", "Obstétrica"};
    bool ok = false;
    const int i = tipoint.trimmed().toInt(&ok);
    if (!ok || tipoint.trimmed().size() != 1 || i < 0 || i > 4)
        return {};
    return QString::fromUtf8(nomes[i]);
}

TRelProrrogacao::TRelProrrogacao()
{
    using report::px;
    title = QStringLiteral("GUIA DE AUTORIZAÇÃO PARA INTERNAÇÃO");
    page.setPaper(report::Paper::A4);
    ControlesFicha& c = controles_;
    // Dividing by px(1) brings the width back to layout units, since it is multiplied by px again
    // below; the header takes page.contentWidth() undivided.
    const qreal largura = page.contentWidth() / px(1);

    Prorrogacao = std::make_unique<db::DataSet>(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    Prorrogacao->setObjectName(QStringLiteral("Prorrogacao"));
    // Three joined tables have an a_nome column, hence the aliases: A_NOME is the patient, A_NOME1
    // the doctor and A_NOME2 the plan. The joins are inner, so a request lacking any of its
    // doctor, attendance, patient or plan returns no row and Prepara reports false.
    Prorrogacao->sql().setLines({
        "select paciente.a_nome, paciente.matricula, paciente.nasc, medicos.a_nome as a_nome1, medicos.a_cremeb, "
        "cps1.a_cid, CPS1.PRINCIPAL, CPS1.GRUPOSUS, CPS1.CONVENIO, convenio.a_nome as a_nome2, Prorrogacao.tipo, "
        "prorrogacao.data, prorrogacao.diarias, prorrogacao.tipoint,",
        "prorrogacao.PROCEDIMENTO, prorrogacao.diagnostico, prorrogacao.numero, prorrogacao.historico, "
        "prorrogacao.resultados, prorrogacao.DESCPROCEDIMENTO, prorrogacao.a_medicos",
        "from prorrogacao",
        "inner join medicos on ( medicos.a_medicos = prorrogacao.a_medicos )",
        "inner join cps1 on ( cps1.codigocps = prorrogacao.codigocps )",
        "inner join paciente on ( cps1.codigopac = paciente.codigopac )",
        "inner join convenio on ( convenio.convenio = cps1.convenio)",
        "where prorrogacao.numero  = :numero",
    });

    report::Band* topo = addBand(report::BandType::PageHeader, px(100));
    cabecalho_ = new CabecalhoEmpresaInternacao(*topo, page.contentWidth());
    w_Titulo = c.valor(topo, 0, 66, 560, "TITULO");
    w_Titulo->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    w_Titulo->caption = title;
    c.rotulo(topo, 580, 66, 40, QStringLiteral("Nº"));
    c.valor(topo, 622, 66, 90, "NUMERO");

    report::Band* det = addBand(report::BandType::Detail, px(230));
    qreal y = 0;
    // Writes a caption and its value on the current row without moving y, which is captured by
    // reference; that lets two pairs share a row. The value starts 2 units after the caption:
    // "CID" at x 400 with width 30 puts its value at 432.
    const auto linha = [&](const QString& rotulo, const char* nome, qreal x = 0, qreal wr = 220, qreal wv = 480) {
        c.rotulo(det, x, y, wr, rotulo);
        return c.valor(det, x + wr + 2, y, wv, nome);
    };
    linha(QStringLiteral("Nome do Segurado"), "A_NOME");
    y += 16;
    linha(QStringLiteral("Código de Identificação do Segurado"), "MATRICULA", 0, 220, 200);
    linha(QStringLiteral("Data Nascimento"), "NASC", 440, 100, 80);
    y += 16;
    linha(QStringLiteral("Nome do Médico Solicitante"), "A_NOME1");
    y += 16;
    linha(QStringLiteral("Código do Médico Solicitante(CRM CGC)"), "A_CREMEB", 0, 220, 150);
    linha(QStringLiteral("N Fax para retorno"), "FAX", 400, 110, 200);
    y += 16;
    linha(QStringLiteral("Código da Internação"), "PRINCIPAL", 0, 220, 150);
    linha(QStringLiteral("CID"), "A_CID", 400, 30, 80);
    y += 16;
    linha(QStringLiteral("Procedimento(s) Solicitado(s)"), "DESCPROCEDIMENTO")->wordWrap = true;
    // A step of 28 instead of 16 leaves room for the procedure description, which may wrap.
    y += 28;
    Tipo = linha(QStringLiteral("Tipo"), "TIPO", 0, 220, 150);
    Tipointnome = linha(QStringLiteral("Tipo de Internação"), "Tipointnome", 400, 110, 120);
    y += 16;
    linha(QStringLiteral("Data da Solicitação"), "DATA", 0, 220, 100);
    linha(QStringLiteral("Quantidade de diária(s) Prevista(s)"), "DIARIAS", 400, 190, 60);
    y += 16;
    c.rotulo(det, 0, y, 220, QStringLiteral("Diagnóstico"));
    auto* diag = det->add<report::RichText>(QRectF(0, px(y + 14), px(largura), px(40)));
    diag->name = QStringLiteral("DIAGNOSTICO");
    diag->autoStretch = true;
    // The key is the column name, which Prepara uses to read the field, so adding a text here
    // needs a matching column in the query.
    textos_[diag->name] = diag;
    // Needs Prorrogacao still open on its row when the band prints. It also moves the shared
    // Dados->Convenio to the plan of the request. Only TIPO 1 reads "Prorrogação"; any other
    // value, null included, reads "Internação".
    det->beforePrint = [this](report::Band&, bool&) {
        db::DataSet& p = *Prorrogacao;
        db::DataSet& conv = *Dados->Convenio;
        if (!conv.active())
            conv.open();
        conv.locate(QStringLiteral("CONVENIO"), impint::valorDe(&p, "CONVENIO"));
        Tipo->caption = impint::valorDe(&p, "TIPO").toInt() == 1 ? QStringLiteral("Prorrogação")
                                                                 : QStringLiteral("Internação");
    };
    for (const auto& [rotulo, coluna] : {std::pair<const char*, const char*>{"Histórico Patológico Atual", "HISTORICO"},
                                         {"Principais Resultados de Provas Diagnósticas", "RESULTADOS"}}) {
        report::Band* b = det->addChild(px(40));
        c.rotulo(b, 0, 0, largura, QString::fromUtf8(rotulo));
        auto* r = b->add<report::RichText>(QRectF(0, px(14), px(largura), px(24)));
        r->name = QString::fromLatin1(coluna);
        r->autoStretch = true;
        textos_[r->name] = r;
    }

    report::Band* fim = addBand(report::BandType::Summary, px(190));
    c.valor(fim, 0, 4, 400, "A_NOME2");
    Assinatura = fim->add<report::Picture>(QRectF(px(420), 0, px(200), px(50)));
    Assinatura->name = QStringLiteral("Assinatura");
    // Together with keepRatio, this fits a scan of any size into the 200 by 50 box without
    // distorting it.
    Assinatura->stretch = true;
    Assinatura->keepRatio = true;
    fim->add<report::Shape>(QRectF(px(420), px(52), px(260), px(2)), report::ShapeType::HorizontalLine);
    c.rotulo(fim, 420, 56, 200, QStringLiteral("Asssinatura"));
    fim->add<report::Shape>(QRectF(0, px(80), px(largura), px(100)), report::ShapeType::Rectangle);
    c.rotulo(fim, 4, 82, 200, QStringLiteral("Uso Exclusivo"));
    c.rotulo(fim, 4, 100, 160, QStringLiteral("Código(s) Autorizado(s)"));
    c.rotulo(fim, 260, 100, 60, QStringLiteral("Diária(s)"));
    c.rotulo(fim, 380, 100, 60, QStringLiteral("Local"));
    c.rotulo(fim, 4, 130, 60, QStringLiteral("Data"));
    c.rotulo(fim, 4, 160, largura - 8, QStringLiteral("Data                               Ass./Carimbo Consultoria Técnica"));
    rodape_ = new RodapeInternacao(*this, QStringLiteral("RelProrrogacao"));
    // The report receives a plain pointer; ownership stays with the Prorrogacao member.
    setDataSet(Prorrogacao.get());
}

TRelProrrogacao::~TRelProrrogacao()
{
    delete cabecalho_;
    delete rodape_;
}

bool TRelProrrogacao::Prepara(int numero)
{
    using impint::campo;
    using impint::valorDe;
    previewMinimizeButton = false;
    db::DataSet& p = *Prorrogacao;
    // A kept instance may still hold the previous request, so the query is closed before the
    // parameter changes and opened again to run with the new number.
    p.close();
    p.param(QStringLiteral("numero")).setValue(numero);
    p.open();
    // Leaves before any label is touched, so a reused report still shows its earlier content;
    // callers must check the result before delivering.
    if (p.isEmpty())
        return false;
    solicitante_ = valorDe(&p, "A_MEDICOS").toInt();
    cabecalho_->Preenche();
    rodape_->Preenche();
    ControlesFicha& c = controles_;
    // These names are both label and column names, which allows a plain copy; fields that need
    // formatting or joining are handled one by one below.
    for (const char* n : {"NUMERO", "A_NOME", "MATRICULA", "A_NOME1", "A_CREMEB", "A_CID", "DESCPROCEDIMENTO",
                          "DIARIAS", "A_NOME2"})
        c.poe(n, campo(&p, n));
    c.poe("NASC", impint::data(valorDe(&p, "NASC")));
    c.poe("DATA", impint::data(valorDe(&p, "DATA")));
    c.poe("FAX", campo(Dados->Empresas, "TELEFONE"));
    c.poe("PRINCIPAL", campo(&p, "PRINCIPAL") + QLatin1Char(' ') + campo(&p, "GRUPOSUS"));
    Tipointnome->caption = NomeTipoInternacao(campo(&p, "TIPOINT"));
    for (auto& [coluna, r] : textos_)
        r->setContent(valorDe(&p, coluna.toLatin1().constData()).toByteArray());
    render();
    return true;
}

namespace {
namespace WS_UNIDADE {

// Scanned images are read through the SGBD connection, not the one used for the requests; without
// SGBD, null pointers are passed. Callers take a null image to mean that there is no signature.
QImage rubrica(int medico)
{
    return ImagemAssinaturaDigitalizada(SGBD ? SGBD->Imagens : nullptr, SGBD ? SGBD->TransImagens : nullptr, medico,
                                        kRubricaDigitalizada);
}

}  // namespace WS_UNIDADE
}  // namespace

int ImprimeProrrogacoes(int codigocps, const SaidaProntuario& saida, bool direto, bool perguntaAssinatura)
{
    std::vector<int> numeros;
    {
        // The numbers are collected first and the statement ends with this block, before the
        // guides open their own queries on the same connection and transaction.
        db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        st.setSql(QStringLiteral("select numero from prorrogacao where codigocps = :CODIGOCPS order by numero"));
        st.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
        st.execute();
        while (st.next())
            numeros.push_back(st.value(0).toInt());
    }
    if (numeros.empty()) {
        QApplication::beep();
        return 0;
    }
    int n = 0;
    // Empty means not asked yet. The question comes at most once, at the first guide that has a
    // scan, and never for a combined report. If the first of three guides has no scan, the second
    // one asks, and a "no" also removes the signature from the third. Without an answer,
    // value_or(true) keeps the scan.
    std::optional<bool> comAssinatura;
    for (int numero : numeros) {
        // A new report for each request, because EntregaImpressaoProntuario takes it over by move.
        auto guia = std::make_unique<TRelProrrogacao>();
        if (!guia->Prepara(numero))
            continue;
        const QImage figura = WS_UNIDADE::rubrica(guia->solicitante());
        if (!figura.isNull() && perguntaAssinatura && !saida.combinado && !comAssinatura)
            comAssinatura = ui::Dialogs::confirm(
                QStringLiteral("Deseja adicionar a assinatura digitalizada do médico no prontuário?"));
        guia->Assinatura->image = comAssinatura.value_or(true) ? figura : QImage();
        // Prepara rendered before the doctor's image was known; this second pass puts it into the
        // document.
        guia->render();
        // Counts only guides that were prepared, so the file names have no gaps: if the second of
        // three requests is not found, the files are "prorrogacao 1.pdf" and "prorrogacao 2.pdf".
        ++n;
        // A combined report or a PDF folder takes precedence over direct printing. The printed
        // guide is released at the end of this pass and must not also reach the delivery below.
        if (direto && !saida.combinado && saida.pastaPdf.isEmpty()) {
            guia->print();
            continue;
        }
        EntregaImpressaoProntuario(std::move(guia), saida, codigocps,
                                   QStringLiteral("prorrogacao ") + QString::number(n) + QStringLiteral(".pdf"));
    }
    return n;
}

void ImprimeProrrogacao(int numero, bool prorrogacao)
{
    static std::unique_ptr<TRelProrrogacao> guarda;
    static QPointer<QObject> modulo;
    TRelProrrogacao* guia = &FormaGuardada(guarda, modulo);
    // The heading follows the argument, not the TIPO column, and is set before Prepara so that its
    // first render already has it.
    guia->w_Titulo->caption = prorrogacao ? QStringLiteral("GUIA DE AUTORIZAÇÃO PARA PRORROGAÇÃO")
                                          : QStringLiteral("GUIA DE AUTORIZAÇÃO PARA INTERNAÇÃO");
    // The footer and the preview name the guide as its heading does.
    guia->title = guia->w_Titulo->caption;
    if (!guia->Prepara(numero))
        return;
    guia->Assinatura->image = WS_UNIDADE::rubrica(guia->solicitante());
    guia->render();
    MostraImpressaoInternacao(*guia, false);
}
