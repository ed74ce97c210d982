/*
 * Lays out and fills a patient's wristband, with company, barcode, names, dates and bed, and opens
 * it in the preview. The constructor creates the controls, posiciona sets them in one of two
 * horizontal layouts, and Prepara fills them from the shared attendance and patient.
 * ImprimePulseira works on the current attendance, while ImprimePulseiraDoAtendimento first moves
 * the shared data to the one asked for.
 */
#include "inpatient/admission/xEtiquetaPacPulseira1.h"

#include <memory>

#include "data/xDados.h"
#include "inpatient/admission/xFormaGuardada.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// Horizontal positions of the band's controls, in screen units.
struct Posicoes {
    qreal empresa, codigoBarras, atendimento, coluna, mae, admissao;
};
constexpr Posicoes kDesenho{4, 4, 36, 140, 172, 300};
// Everything sits further right: the company by 86 units, barcode and attendance by 152, the rest
// by 148. In both layouts `mae` is 32 past `coluna`, just clear of the 30 wide "MÃE:" label, and
// `admissao` is 160 past it, clear of the 150 wide labels.
constexpr Posicoes kAlternativas{90, 156, 188, 288, 320, 448};

}  // namespace WS_UNIDADE
}  // namespace

TEtiquetaPacPulseira1::TEtiquetaPacPulseira1()
{
    using report::px;
    title = QStringLiteral("Pulseira");
    page.setCustomSize(25, 290);
    page.orientation = report::Orientation::Landscape;
    page.margins = {0, 1, 1, 0};
    report::Band* b = addBand(report::BandType::Detail, 24);
    const QFont normal = report::font(QStringLiteral("Arial"), 7);
    const auto rotulo = [&](const char* nome, qreal y, qreal w, bool negrito = false) {
        report::Label* l = b->addLabel(QRectF(0, px(y), px(w), px(11)), QString());
        l->name = QString::fromLatin1(nome);
        l->font = negrito ? report::font(QStringLiteral("Arial"), 8, report::Bold) : normal;
        return l;
    };
    Empresa = rotulo("Empresa", 1, 140, true);
    // Code 128 set A has digits and capitals but no lower case letters, which is enough for the
    // attendance number it carries.
    CodigoBarras = b->add<report::Barcode>(QRectF(0, px(14), px(120), px(44)), report::Symbology::Code128A);
    CodigoBarras->name = QStringLiteral("CodigoBarras");
    Atendimento = rotulo("Atendimento", 60, 100);
    Nome = rotulo("Nome", 1, 300, true);
    Registro = rotulo("Registro", 16, 150);
    Nascimento = rotulo("Nascimento", 30, 150);
    Admissao = rotulo("Admissao", 30, 150);
    RotuloMae = rotulo("RotuloMae", 44, 30);
    RotuloMae->caption = QStringLiteral("MÃE:");
    Mae = rotulo("Mae", 44, 300);
    Leito = rotulo("Leito", 16, 200);
    Leito->caption = QStringLiteral("LEITO:");
    // The controls are created at the left edge, so without this call they would lie on top of
    // each other.
    posiciona(false);
}

// Sets absolute left edges and keeps sizes and heights, so it can be called repeatedly and switch
// either way.
void TEtiquetaPacPulseira1::posiciona(bool alternativas)
{
    namespace d = WS_UNIDADE;
    using report::px;
    const d::Posicoes& p = alternativas ? d::kAlternativas : d::kDesenho;
    Empresa->geometry.moveLeft(px(p.empresa));
    CodigoBarras->geometry.moveLeft(px(p.codigoBarras));
    Atendimento->geometry.moveLeft(px(p.atendimento));
    for (report::Label* l : {Nome, Registro, Nascimento, RotuloMae})
        l->geometry.moveLeft(px(p.coluna));
    Mae->geometry.moveLeft(px(p.mae));
    Admissao->geometry.moveLeft(px(p.admissao));
    Leito->geometry.moveLeft(px(p.admissao));
}

// Reads Dados without a test, so the attendance and its patient must be in place first, as
// ImprimePulseira ensures.
const report::Document& TEtiquetaPacPulseira1::Prepara(const QString& nome, const QString& leito)
{
    using impint::campo;
    previewMinimizeButton = false;
    // Chosen again at each print; any answer other than "S" gives the drawn positions.
    posiciona(impint::parametro("InstPulseiraPosicoes") == QLatin1String("S"));
    db::DataSet* c = Dados->CPS1;
    db::DataSet* p = Dados->Paciente;
    Empresa->caption = campo(Dados->Empresas, "APELIDO");
    const QString social = campo(p, "APELIDO").trimmed();
    // A name passed in wins, then the patient's APELIDO if not blank, then A_NOME.
    Nome->caption = !nome.isEmpty() ? nome : (social.isEmpty() ? campo(p, "A_NOME") : social);
    Registro->caption = QStringLiteral("REGISTRO: ") + campo(p, "CODIGOPAC");
    Nascimento->caption = QStringLiteral("DT. NASC.: ") + impint::data(impint::valorDe(p, "NASC"));
    Admissao->caption = QStringLiteral("DT. ADM. : ") + impint::data(impint::valorDe(c, "A_DATAFAT"));
    Mae->caption = campo(p, "MAE");
    Atendimento->caption = campo(c, "CODIGOCPS");
    CodigoBarras->text = campo(c, "CODIGOCPS");
    Leito->caption = leito;
    return render();
}

TEtiquetaPacPulseira1& EtiquetaPacPulseira1()
{
    return FormaUnica<TEtiquetaPacPulseira1>();
}

void ImprimePulseira(const QString& nome, const QString& leito)
{
    if (!Dados || !Dados->CPS1 || !Dados->CPS1->active() || Dados->CPS1->isEmpty())
        return;
    // Brings the shared patient to this attendance before Prepara reads it; otherwise the band
    // could mix two people.
    Dados->FixaPaciente(impint::campo(Dados->CPS1, "CODIGOPAC"));
    TEtiquetaPacPulseira1& e = EtiquetaPacPulseira1();
    e.Prepara(nome, leito);
    MostraImpressaoInternacao(e, false);
}

void ImprimePulseiraDoAtendimento(int codigocps)
{
    if (!impint::posicionaAtendimento(codigocps))
        return;
    // The empty name leaves the choice to the patient's record, and the bed line prints as its
    // bare caption.
    ImprimePulseira(QString(), QStringLiteral("LEITO:"));
}
