/*
 * Builds a report form once and refills it for each print from a template row, the current
 * attendance and its patient. The menu filler hands a caption and a template key to its callback;
 * the print function takes such a pair, stores both in captions of the form and has the form open
 * the template, fill its controls and render. Because the form outlives a print, whatever depends
 * on the template (orientation, widths, visible bands, picture) is set again each time. The
 * template dataset must be closed between prints, since an open one is reused as it stands.
 */
#include "inpatient/admission/xFicha_Termo.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "core/xPagina.h"
#include "core/xRotinasDatas.h"
#include "core/xRotinasTexto.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "data/xDados.h"
#include "inpatient/admission/xFormaGuardada.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// Usable widths before px() scaling, one per orientation. Positions are centred from them: the 200
// wide picture starts at (721 - 200) / 2 = 260.5 in portrait and at 422.5 in landscape.
constexpr qreal kTextoRetrato = 721, kTextoPaisagem = 1045;

// The attendance's value when it has one, else the patient's.
QString doAtendimentoOuPaciente(const char* atendimento, const QString& paciente)
{
    // The choice is made field by field, so one term can show the attendance's name beside the
    // patient's telephone. Trimming makes a value of blanks count as none.
    const QString v = impint::campo(Dados->CPS1, atendimento).trimmed();
    return v.isEmpty() ? paciente : v;
}

}  // namespace WS_UNIDADE
}  // namespace

TFicha_Termo::TFicha_Termo()
{
    namespace d = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("Termo");
    page.setPaper(report::Paper::A4);
    ControlesFicha& c = controles_;

    report::Band* topo = addBand(report::BandType::PageHeader, px(100));
    cabecalho_ = new CabecalhoEmpresaInternacao(*topo, px(d::kTextoRetrato));
    topo->add<report::Shape>(QRectF(px(640), px(62), px(70), px(30)), report::ShapeType::Circle);
    // Centred in the circle above: 646 + 58 / 2 and 640 + 70 / 2 both give 675, so moving one
    // means moving the other.
    report::Label* cps = c.valor(topo, 646, 70, 58, "CODIGOCPS");
    cps->alignment = Qt::AlignHCenter;
    w_Titulo = c.valor(topo, 0, 66, 400, "TITULO");
    w_Titulo->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    c.rotulo(topo, 0, 84, 30, QStringLiteral("Data:"));
    c.valor(topo, 32, 84, 70, "A_DATAFAT");
    c.rotulo(topo, 110, 84, 30, QStringLiteral("Hora:"));
    c.valor(topo, 142, 84, 50, "A_HORA");
    TipoMemo = c.valor(topo, 200, 84, 40, "TipoMemo");
    // Disabled because it only carries the template key from the caller to Prepara.
    TipoMemo->enabled = false;

    report::Band* corpo = addBand(report::BandType::Title, px(190));
    corpo->name = QStringLiteral("Corpo");
    c.rotulo(corpo, 0, 0, 200, QStringLiteral("RESPONSÁVEL"));
    const std::pair<const char*, const char*> responsavel[] = {
        {"Nome:", "RESP_NOME"},     {"Identidade:", "RESP_IDENTIDADE"}, {"CPF", "RESP_CPF"},
        {"Telefone:", "RESP_TELEFONE"}, {"Endereço:", "RESP_ENDERECO"}, {"Bairro:", "RESP_BAIRRO"},
        {"Cidade", "RESP_CIDADE"}};
    // Seven rows of 14 bring y from 16 to 114. The patient block then ends with the plan's row at
    // 162, inside the band's 190; another row has to fit in what is left.
    qreal y = 16;
    for (const auto& [rotulo, nome] : responsavel) {
        c.rotulo(corpo, 0, y, 80, QString::fromUtf8(rotulo));
        c.valor(corpo, 82, y, 600, nome);
        y += 14;
    }
    y += 4;
    c.rotulo(corpo, 0, y, 200, QStringLiteral("PACIENTE"));
    y += 16;
    c.rotulo(corpo, 0, y, 80, QStringLiteral("Dt Nascimento:"));
    c.valor(corpo, 82, y, 80, "NASC");
    c.rotulo(corpo, 170, y, 40, QStringLiteral("Idade:"));
    c.valor(corpo, 212, y, 40, "IDADE");
    c.rotulo(corpo, 260, y, 30, QStringLiteral("CPS:"));
    c.valor(corpo, 292, y, 80, "CPS");
    y += 14;
    // This pair and the Mat./CNS pair occupy the same row on purpose; Prepara enables one and
    // disables the other.
    RotuloResponsavelPor = c.rotulo(corpo, 0, y, 200, QStringLiteral("RESPONSÁVEL PELO(A) SENHOR(A):"));
    ResponsavelPor = c.valor(corpo, 202, y, 480, "A_NOME");
    RotuloMatricula = c.rotulo(corpo, 0, y, 60, QStringLiteral("Mat./CNS"));
    Matricula = c.valor(corpo, 62, y, 200, "MATRICULA");
    y += 14;
    c.rotulo(corpo, 0, y, 60, QStringLiteral("Convênio:"));
    c.valor(corpo, 62, y, 400, "CONVENIO");

    ChildBand1 = corpo->addChild(px(20));
    ChildBand1->name = QStringLiteral("ChildBand1");
    // The height of 18 is only a starting value, as the text stretches to its content. Text and
    // picture have a child band each, so the picture band can be switched off without touching the
    // text.
    Texto = ChildBand1->add<report::RichText>(QRectF(0, 0, px(d::kTextoRetrato), px(18)));
    Texto->name = QStringLiteral("TEXTO");
    Texto->autoStretch = true;
    BandaFoto = corpo->addChild(px(120));
    BandaFoto->name = QStringLiteral("BandaFoto");
    Logo = BandaFoto->add<report::Picture>(QRectF(px(260), 0, px(200), px(115)));
    Logo->name = QStringLiteral("LOGO");
    Logo->stretch = true;
    Logo->keepRatio = true;

    QRBand1 = addBand(report::BandType::Summary, px(50));
    QRBand1->name = QStringLiteral("QRBand1");
    // posicionaLayout reaches the line and its caption as controls 0 and 1 of this band, so they
    // must stay the first two added, in this order.
    QRBand1->add<report::Shape>(QRectF(px(200), px(24), px(320), px(2)), report::ShapeType::HorizontalLine);
    report::Label* a = QRBand1->addLabel(QRectF(px(200), px(30), px(320), px(13)),
                                         QStringLiteral("Assinatura do Paciente/Responsável"));
    a->font = report::font(QStringLiteral("Arial"), 8);
    a->alignment = Qt::AlignHCenter;
    rodape_ = new RodapeInternacao(*this, QStringLiteral("Ficha_Termo"), true);

    // The dataset takes its connection and transaction from Dados, so the form can only be made
    // while the data module exists and is tied to that module.
    Memorando = std::make_unique<db::DataSet>(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    Memorando->setObjectName(QStringLiteral("Memorando"));
    Memorando->sql().setLines({"select texto, tipo, ASSINATURA, layout, logo from memorando where indice =:indice"});
}

TFicha_Termo::~TFicha_Termo()
{
    // Both helpers are held by raw pointers and released here, before the Report base is
    // destroyed.
    delete cabecalho_;
    delete rodape_;
}

void TFicha_Termo::posicionaLayout(bool paisagem)
{
    namespace d = WS_UNIDADE;
    using report::px;
    // Set first, because the footer's position below is computed from page.contentWidth().
    page.orientation = paisagem ? report::Orientation::Landscape : report::Orientation::Portrait;
    const qreal largura = paisagem ? d::kTextoPaisagem : d::kTextoRetrato;
    Texto->geometry.setWidth(px(largura));
    Logo->geometry.moveLeft(px((largura - 200) / 2));
    for (report::Control* l : {static_cast<report::Control*>(cabecalho_->RazaoSocial), static_cast<report::Control*>(cabecalho_->Endereco)})
        l->geometry.setWidth(px(largura - 86));
    QRBand1->controls()[0]->geometry.moveLeft(px((largura - 320) / 2));
    QRBand1->controls()[1]->geometry.moveLeft(px((largura - 320) / 2));
    rodape_->Identificador->geometry.moveLeft(page.contentWidth() - px(120));
}

const report::Document& TFicha_Termo::Prepara()
{
    namespace d = WS_UNIDADE;
    using impint::campo;
    using impint::valorDe;
    previewMinimizeButton = false;
    db::DataSet& m = *Memorando;
    // An open template is kept and the key is not read again, so a caller that changes TipoMemo
    // must close Memorando first. A caption that is not a number becomes key 0.
    if (!m.active()) {
        m.param(QStringLiteral("indice")).setValue(TipoMemo->caption.toInt());
        m.open();
    }
    // Only "H" gives landscape; an empty or different value gives portrait.
    posicionaLayout(campo(&m, "LAYOUT").trimmed() == QLatin1String("H"));
    db::DataSet* cps = Dados->CPS1;
    db::DataSet* p = Dados->Paciente;
    // Comes before the first read of p, so that the fields below belong to this attendance's
    // patient.
    Dados->FixaPaciente(campo(cps, "CODIGOPAC"));

    // Needs the exact text "Termo Paciente", which shows the registration number; every other type
    // shows whom the signer answers for.
    const bool doPaciente = campo(&m, "TIPO").trimmed() == QLatin1String("Termo Paciente");
    RotuloResponsavelPor->enabled = ResponsavelPor->enabled = !doPaciente;
    RotuloMatricula->enabled = Matricula->enabled = doPaciente;

    ControlesFicha& c = controles_;
    c.poe("RESP_NOME", d::doAtendimentoOuPaciente("RESPONSAVEL", campo(p, "A_NOME")));
    c.poe("RESP_IDENTIDADE", d::doAtendimentoOuPaciente("IDENTIDADE", campo(p, "IDENTIDADE")));
    c.poe("RESP_CPF", d::doAtendimentoOuPaciente("A_CPF", campo(p, "A_CPF")));
    c.poe("RESP_TELEFONE", d::doAtendimentoOuPaciente("TELEFONE", campo(p, "TELEFONE")));
    // The patient's street and number are joined, "Rua A" and "12" giving "Rua A,12", while the
    // attendance's address is used as it stands.
    c.poe("RESP_ENDERECO", d::doAtendimentoOuPaciente("ENDERECO", campo(p, "ENDERECO") + QLatin1Char(',') +
                                                                       campo(p, "NUMERO")));
    c.poe("RESP_BAIRRO", d::doAtendimentoOuPaciente("BAIRRO", campo(p, "BAIRRO")));
    c.poe("RESP_CIDADE", d::doAtendimentoOuPaciente("CIDADE", campo(p, "CIDADE")));

    const QByteArray texto = valorDe(&m, "TEXTO").toByteArray();
    Texto->setContent(texto);
    const QByteArray logo = valorDe(&m, "LOGO").toByteArray();
    BandaFoto->enabled = !logo.isEmpty();
    // Cleared even when the template has no picture, otherwise the kept form would hold on to the
    // one from the previous print.
    Logo->clear();
    if (!logo.isEmpty())
        Logo->loadFromData(logo);
    QRBand1->enabled = campo(&m, "ASSINATURA").trimmed() == QLatin1String("S");

    db::DataSet& conv = *Dados->Convenio;
    if (!conv.active())
        conv.open();
    // Positions the plan's row from which CONVENIO is filled further down.
    conv.locate(QStringLiteral("CONVENIO"), valorDe(cps, "CONVENIO"));

    cabecalho_->Preenche();
    rodape_->Preenche();
    rodape_->Usuario->caption = QStringLiteral("Atendente: ") + rodape_->Usuario->caption;
    c.poe("CODIGOCPS", campo(cps, "CODIGOCPS"));
    c.poe("CPS", campo(cps, "CODIGOCPS"));
    c.poe("A_DATAFAT", impint::data(valorDe(cps, "A_DATAFAT")));
    c.poe("A_HORA", impint::hora(valorDe(cps, "A_HORA")));
    c.poe("NASC", impint::data(valorDe(p, "NASC")));
    // The age is taken at the attendance date, not today, so a later reprint shows the same
    // number.
    c.poe("IDADE", QString::number(IdadeAnos(valorDe(cps, "A_DATAFAT").toDate(), valorDe(p, "NASC").toDate())));
    c.poe("A_NOME", campo(cps, "A_NOME"));
    c.poe("MATRICULA", campo(cps, "MATRICULA"));
    c.poe("CONVENIO", campo(&conv, "A_NOME"));
    return render();
}

TFicha_Termo& FichaTermo()
{
    // These statics are the state FormaGuardada compares: the form and the module it was made on.
    // The form is destroyed with the module, so callers should ask for it on each use and not
    // store the reference.
    static std::unique_ptr<TFicha_Termo> f;
    static QPointer<QObject> modulo;
    return FormaGuardada(f, modulo);
}

void ImprimeTermo(const QString& titulo, int indice, bool direto, bool ajustaPagina)
{
    // Without a current attendance nothing is printed and no message is given. The test comes
    // before FichaTermo() because the form's constructor dereferences Dados.
    if (!Dados || !Dados->CPS1 || !Dados->CPS1->active() || Dados->CPS1->isEmpty())
        return;
    TFicha_Termo& f = FichaTermo();
    f.w_Titulo->caption = TiraAtalho(titulo);
    f.TipoMemo->caption = QString::number(indice);
    // Closes the template on every way out, exceptions included. Being declared before `empresa`,
    // it is destroyed after it.
    struct Fecha {
        TFicha_Termo& f;
        ~Fecha() { f.Memorando->close(); }
    } fecha{f};
    // Has to precede Prepara, which sets the orientation and renders on the page as it is then.
    if (ajustaPagina)
        AjustaPaginaRelatorio(f, QString());
    // A template left open by another use would make Prepara skip the new key and print the old
    // text.
    f.Memorando->close();
    // The header on the plan's company for this print only.
    const EmpresaDoPlano empresa(impint::valorDe(Dados->CPS1, "CONVENIO").toInt());
    f.Prepara();
    MostraImpressaoInternacao(f, direto);
}

void PreencheMenuTermos(QMenu& menu, QPushButton* botao,
                        const std::function<void(const QString& titulo, int indice)>& escolhido)
{
    menu.clear();
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // The loop reads the columns by position, 0 for the key and 1 for the caption, so their order
    // here matters.
    st.setSql(QStringLiteral("select indice, descricao from memorando where tipo starting with 'Termo'"));
    st.execute();
    while (st.next()) {
        QAction* a = menu.addAction(st.value(1).toString());
        a->setData(st.value(0).toInt());
        // The callback is copied into the connection, so the caller's own may go away. The caption
        // is passed as the menu holds it, accelerator included, and ImprimeTermo strips that.
        QObject::connect(a, &QAction::triggered, &menu, [a, escolhido] {
            if (escolhido)
                escolhido(a->text(), a->data().toInt());
        });
    }
    // With no templates the button loses its menu. QPushButton does not take ownership, so the
    // caller must keep the menu alive as long as the button uses it.
    if (botao)
        botao->setMenu(menu.isEmpty() ? nullptr : &menu);
}
