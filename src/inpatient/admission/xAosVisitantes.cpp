/*
 * Builds and prints the hospital-routine notices, each with a stored template and a built-in text
 * of which one is printed. The derived classes only supply a title, a wording and a Forma;
 * TAvisoHospitalar does the layout and picks the text while rendering. EscolheAosVisitantes reads
 * the parameters at each request, AosVisitantesEscolhido makes or reuses the matching notice, and
 * ImprimeAosVisitantes prepares it and sends it to the preview or to the requested output.
 */
#include "inpatient/admission/xAosVisitantes.h"

#include "data/xDados.h"
#include "data/xJanelaPrincipal.h"
#include "inpatient/admission/xTextosAvisos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/RichText.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// Printed as the heading and also used as the key into MEMORANDO, so rewording it would stop the
// stored template from being found. Two notices share this title, and therefore the same template;
// normas is shared in the same way.
const QString& rotinaHospitalar()
{
    static const QString t = QStringLiteral("ROTINA HOSPITALAR");
    return t;
}
const QString& normas()
{
    static const QString t = QStringLiteral("NORMAS PARA PACIENTES, ACOMPANHANTES E VISITANTES");
    return t;
}

// The stored text of the template named `titulo`; a row without text does not count.
QByteArray textoDoModelo(const QString& titulo)
{
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // The title must match DESCRICAO exactly. With several rows of that title, the first one the
    // engine returns is used.
    st.setSql(QStringLiteral("SELECT TEXTO FROM MEMORANDO WHERE (TEXTO IS NOT NULL) AND DESCRICAO = :DESCRICAO"));
    st.param(QStringLiteral("DESCRICAO")).setValue(titulo);
    st.execute();
    if (!st.next())
        return {};
    const QByteArray texto = st.value(0).toByteArray();
    st.close();
    return texto;
}

}  // namespace WS_UNIDADE
}  // namespace

TAvisoHospitalar::TAvisoHospitalar(const QString& titulo, const QString& texto, Forma forma)
{
    using report::px;
    this->title = titulo;
    page.setPaper(report::Paper::A4);
    const qreal largura = page.contentWidth();
    report::Band* topo = addBand(report::BandType::PageHeader, px(70));
    cabecalho_ = new CabecalhoEmpresaInternacao(*topo, largura);
    report::Band* corpo = addBand(report::BandType::Title, px(60));
    Titulo = corpo->addLabel(QRectF(0, 0, largura, px(20)), titulo);
    Titulo->name = QStringLiteral("Titulo");
    Titulo->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    Titulo->alignment = Qt::AlignHCenter;
    // Modelo and TextoPadrao occupy the same rectangle; beforePrint enables exactly one, otherwise
    // they would print over each other.
    Modelo = corpo->add<report::RichText>(QRectF(0, px(26), largura, px(30)));
    Modelo->name = QStringLiteral("Modelo");
    Modelo->autoStretch = true;
    // Rico takes its wording as HTML. The two memo forms take plain text, cut into lines at each
    // line feed, and differ only in font.
    if (forma == Forma::Rico) {
        auto* r = corpo->add<report::RichText>(QRectF(0, px(26), largura, px(30)));
        r->setHtml(texto);
        r->autoStretch = true;
        r->font = report::font(QStringLiteral("Arial"), 10);
        TextoPadrao = r;
    } else {
        auto* m = corpo->add<report::Memo>(QRectF(0, px(26), largura, px(30)), texto.split(QLatin1Char('\n')));
        m->font = forma == Forma::Memo ? report::font(QStringLiteral("Courier New"), 8)
                                       : report::font(QStringLiteral("Arial"), 9);
        m->autoStretch = true;
        TextoPadrao = m;
    }
    TextoPadrao->name = QStringLiteral("TextoPadrao");
    // Sets both flags each time, so the outcome of an earlier print cannot linger in the reused
    // notice. A template that is stored but has zero length counts as none, and the built-in text
    // prints. UsouModelo describes the latest run of this handler.
    corpo->beforePrint = [this](report::Band&, bool&) {
        // Looked up again at every print, so a template added since prints.
        const QByteArray modelo = WS_UNIDADE::textoDoModelo(Titulo->caption);
        usouModelo_ = !modelo.isEmpty();
        Modelo->enabled = usouModelo_;
        TextoPadrao->enabled = !usouModelo_;
        if (usouModelo_)
            Modelo->setContent(modelo);
    };
    rodape_ = new RodapeInternacao(*this, QStringLiteral("AosVisitantes"));
}

TAvisoHospitalar::~TAvisoHospitalar()
{
    // Header and footer are held by plain pointers, so they are released here.
    delete cabecalho_;
    delete rodape_;
}

const report::Document& TAvisoHospitalar::Prepara()
{
    previewMinimizeButton = false;
    cabecalho_->Preenche();
    rodape_->Preenche();
    return render();
}

TAosVisitantes::TAosVisitantes()
    : TAvisoHospitalar(WS_UNIDADE::rotinaHospitalar(), TextoAosVisitantes(), Forma::Rico)
{
}
TAosVisitantes3::TAosVisitantes3()
    : TAvisoHospitalar(WS_UNIDADE::rotinaHospitalar(), TextoAosVisitantes3(), Forma::Rico)
{
}
TAosVisitantes1::TAosVisitantes1()
    : TAvisoHospitalar(WS_UNIDADE::normas(), TextoAosVisitantes1(), Forma::Memo)
{
}
TAosVisitantes2::TAosVisitantes2()
    : TAvisoHospitalar(WS_UNIDADE::normas(), TextoAosVisitantes2(), Forma::MemoEsticado)
{
}

LayoutAosVisitantes EscolheAosVisitantes()
{
    // The first match wins: with InstAosVisitantes3 at "S", a rotinahospitalar of "2" is not even
    // read.
    if (impint::parametro("InstAosVisitantes3") == QLatin1String("S"))
        return LayoutAosVisitantes::Visitantes3;
    // The installation named by its company's CNPJ; an empty row names none.
    const QString cnpj = impint::parametro("CnpjInstalacaoAosVisitantes3").trimmed();
    db::DataSet* empresa = Dados ? Dados->Empresas : nullptr;
    // Both sides are trimmed but otherwise compared as text, so the parameter must carry the same
    // punctuation as the CNPJ column.
    if (!cnpj.isEmpty() && empresa && empresa->active() && !empresa->isEmpty() &&
        empresa->field(QStringLiteral("CNPJ")).asString().trimmed() == cnpj)
        return LayoutAosVisitantes::Visitantes3;
    const QString rotina = impint::parametro("rotinahospitalar");
    if (rotina == QLatin1String("2"))
        return LayoutAosVisitantes::Visitantes2;
    if (rotina == QLatin1String("1"))
        return LayoutAosVisitantes::Visitantes;
    // Reached for an empty rotinahospitalar as well as for values other than "1" and "2".
    return LayoutAosVisitantes::Visitantes1;
}

TAvisoHospitalar& AosVisitantesEscolhido()
{
    // Indexed by the enum's value, 0 to 3, so a new layout needs a larger array and its own case
    // below. The choice is made again at each call; a changed parameter takes effect at once,
    // while notices already made stay in their slots.
    static std::unique_ptr<TAvisoHospitalar> avisos[4];
    const LayoutAosVisitantes layout = EscolheAosVisitantes();
    std::unique_ptr<TAvisoHospitalar>& a = avisos[int(layout)];
    if (!a) {
        switch (layout) {
        case LayoutAosVisitantes::Visitantes: a = std::make_unique<TAosVisitantes>(); break;
        case LayoutAosVisitantes::Visitantes1: a = std::make_unique<TAosVisitantes1>(); break;
        case LayoutAosVisitantes::Visitantes2: a = std::make_unique<TAosVisitantes2>(); break;
        case LayoutAosVisitantes::Visitantes3: a = std::make_unique<TAosVisitantes3>(); break;
        }
    }
    return *a;
}

void ImprimeAosVisitantes(bool direto)
{
    PedidoImpressaoCPS pedido;
    pedido.saida = direto ? PedidoImpressaoCPS::Saida::Impressora : PedidoImpressaoCPS::Saida::Previa;
    ImprimeAosVisitantes(pedido);
}

void ImprimeAosVisitantes(const PedidoImpressaoCPS& pedido)
{
    TAvisoHospitalar& a = AosVisitantesEscolhido();
    // Prepared before the output is chosen, so both routes start from a freshly filled header,
    // footer and text.
    const report::Document& documento = a.Prepara();
    if (pedido.saida != PedidoImpressaoCPS::Saida::Previa) {
        EntregaPedidoInternacao(a, pedido);
        return;
    }
    // The notice's preview takes the main window's size rather than the whole screen.
    report::previewDocument(documento, false, JanelaPrincipal().Tamanho());
}
