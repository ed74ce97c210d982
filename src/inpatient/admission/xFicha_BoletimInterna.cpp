/*
 * Builds the admission bulletin and prints it for several occasions: a normal print, a SUS print
 * and a bed transfer. They share one kept form, so each print first calls Restaura, then sets its
 * own captions and switches, and then calls Prepara, which fills the remaining labels from the
 * shared attendance, patient and plan and renders. Values that a caller puts on the form
 * beforehand, such as the ward, bed and procedure code, are used as they stand. A transfer also
 * supplies its own date, time and professional, which take precedence over the attendance's date
 * and time and are dropped afterwards.
 */
#include "inpatient/admission/xFicha_BoletimInterna.h"

#include <QTime>

#include "core/xParametros.h"
#include "core/xPagina.h"
#include "core/xRotinasDatas.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "data/xDados.h"
#include "inpatient/admission/xRegrasBoletim.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Units.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

using impint::campo;
using impint::data;
using impint::linha;
using impint::parametro;
using impint::posicionaAtendimento;
using impint::valorDe;

// The ward and bed names of the attendance's bed.
void alaELeito(TFicha_BoletimInterna& f)
{
    db::DataSet* c = Dados->CPS1;
    // The two captions are passed as output parameters and receive the names directly. A caller
    // that wants other texts has to set them after this call.
    impint::alaELeito(f.w_Ala->caption, f.w_Leito->caption);
    f.w_CodPrincipal->caption = campo(c, "PRINCIPAL");
}

}  // namespace WS_UNIDADE
}  // namespace

// Lays out the bands once. The labels that callers or Preenche address directly are kept as
// members, and the rest are reached by name through controles_.
TFicha_BoletimInterna::TFicha_BoletimInterna()
{
    using report::px;
    title = QStringLiteral("Boletim de Internação");
    page.setPaper(report::Paper::A4);
    const qreal largura = page.contentWidth();
    const QFont negrito = report::font(QStringLiteral("Arial"), 8, report::Bold);
    const QFont normal = report::font(QStringLiteral("Arial"), 8);

    report::Band* Titulo = addBand(report::BandType::PageHeader, px(112));
    Titulo->name = QStringLiteral("Titulo");
    cabecalho_ = new CabecalhoEmpresaInternacao(*Titulo, largura);
    controles_.rotulo(Titulo, 560, 0, 70, QStringLiteral("Atendimento:"));
    controles_.valor(Titulo, 632, 0, 80, "CODIGOCPS");
    controles_.valor(Titulo, 560, 14, 150, "PRONTAMB");
    controles_.valor(Titulo, 560, 28, 150, "PRONTINTER");
    w_Titulo = controles_.valor(Titulo, 0, 68, 400, "w_Titulo");
    w_Titulo->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    controles_.rotulo(Titulo, 420, 70, 34, QStringLiteral("Data:"));
    data = controles_.valor(Titulo, 456, 70, 80, "data");
    controles_.rotulo(Titulo, 560, 70, 34, QStringLiteral("Hora:"));
    hora = controles_.valor(Titulo, 596, 70, 60, "hora");

    report::Band* Corpo = addBand(report::BandType::Title, px(196));
    Corpo->name = QStringLiteral("Corpo");
    controles_.rotulo(Corpo, 0, 0, 200, QStringLiteral(" Paciente "));
    controles_.rotulo(Corpo, 0, 16, 40, QStringLiteral("Nome:"));
    controles_.valor(Corpo, 42, 16, 330, "A_NOME");
    controles_.rotulo(Corpo, 380, 16, 56, QStringLiteral("Registro:"));
    controles_.valor(Corpo, 438, 16, 80, "CODIGOPAC");
    controles_.rotulo(Corpo, 0, 32, 74, QStringLiteral("Responsável:"));
    controles_.valor(Corpo, 76, 32, 290, "SEGURADO");
    controles_.valor(Corpo, 380, 32, 300, "PRONTUARIO");
    controles_.rotulo(Corpo, 0, 48, 50, QStringLiteral("Natural:"));
    controles_.valor(Corpo, 52, 48, 150, "NATURALIDADE");
    controles_.rotulo(Corpo, 210, 48, 34, QStringLiteral("Nasc:"));
    controles_.valor(Corpo, 246, 48, 70, "NASC");
    controles_.rotulo(Corpo, 320, 48, 34, QStringLiteral("Sexo:"));
    controles_.valor(Corpo, 356, 48, 30, "SEXO");
    controles_.rotulo(Corpo, 390, 48, 36, QStringLiteral("Idade:"));
    controles_.valor(Corpo, 428, 48, 40, "IDADE");
    controles_.rotulo(Corpo, 480, 48, 56, QStringLiteral("Telefone:"));
    controles_.valor(Corpo, 538, 48, 160, "TELEFONE");
    controles_.rotulo(Corpo, 0, 64, 56, QStringLiteral("Endereço:"));
    controles_.valor(Corpo, 58, 64, 500, "ENDERECO");
    controles_.rotulo(Corpo, 560, 64, 30, QStringLiteral("CEP:"));
    controles_.valor(Corpo, 592, 64, 100, "CEP");
    controles_.rotulo(Corpo, 0, 84, 200, QStringLiteral(" Documento "));
    // This caption is created as a named value because its text depends on the plan. The bold font
    // makes it look like the fixed captions around it.
    controles_.valor(Corpo, 0, 100, 62, "MATRICULA_ROTULO")->font = negrito;
    controles_.valor(Corpo, 64, 100, 160, "MATRICULA");
    controles_.rotulo(Corpo, 230, 100, 96, QStringLiteral("Doc. Identidade:"));
    controles_.valor(Corpo, 328, 100, 120, "IDENTIDADE");
    controles_.rotulo(Corpo, 450, 100, 110, QStringLiteral("Data de Expedição:"));
    controles_.valor(Corpo, 562, 100, 80, "A_VALIDADE");
    controles_.rotulo(Corpo, 0, 116, 56, QStringLiteral("Trabalho:"));
    controles_.valor(Corpo, 58, 116, 170, "TRABALHO");
    controles_.rotulo(Corpo, 230, 116, 72, QStringLiteral("Autorização:"));
    controles_.valor(Corpo, 304, 116, 100, "AUTORIZA");
    controles_.rotulo(Corpo, 410, 116, 34, QStringLiteral("Guia:"));
    controles_.valor(Corpo, 446, 116, 100, "A_GUIA");
    controles_.rotulo(Corpo, 550, 116, 70, QStringLiteral("Ult. Pagto:"));
    controles_.valor(Corpo, 622, 116, 80, "A_ULTPAGTO");
    controles_.rotulo(Corpo, 0, 136, 200, QStringLiteral(" Convênio "));
    controles_.rotulo(Corpo, 0, 152, 60, QStringLiteral("Convênio:"));
    controles_.valor(Corpo, 62, 152, 300, "CONVENIO");
    controles_.rotulo(Corpo, 0, 168, 200, QStringLiteral("Outras Informações "));
    controles_.rotulo(Corpo, 0, 182, 52, QStringLiteral("Filiação:"));
    controles_.valor(Corpo, 54, 182, 640, "FILIACAO");

    // The stay, the responsible person and the authorization are in a child band, so they follow
    // the patient block as its continuation.
    report::Band* ChildBand1 = Corpo->addChild(px(250));
    ChildBand1->name = QStringLiteral("ChildBand1");
    controles_.rotulo(ChildBand1, 0, 0, 200, QStringLiteral("Dados do Internamento"));
    controles_.rotulo(ChildBand1, 0, 16, 28, QStringLiteral("Ala:"));
    w_Ala = controles_.valor(ChildBand1, 30, 16, 200, "w_Ala");
    controles_.rotulo(ChildBand1, 240, 16, 40, QStringLiteral("Leito:"));
    w_Leito = controles_.valor(ChildBand1, 282, 16, 200, "w_Leito");
    controles_.rotulo(ChildBand1, 0, 32, 70, QStringLiteral("Prof. Resp.:"));
    controles_.valor(ChildBand1, 72, 32, 300, "NOMEMEDICO");
    controles_.rotulo(ChildBand1, 400, 32, 100, QStringLiteral("Diarias Autoriz.:"));
    controles_.valor(ChildBand1, 502, 32, 60, "DIARIA");
    controles_.rotulo(ChildBand1, 0, 48, 28, QStringLiteral("CID:"));
    controles_.valor(ChildBand1, 30, 48, 50, "A_CID");
    controles_.valor(ChildBand1, 82, 48, 600, "CIDDESCR");
    controles_.rotulo(ChildBand1, 0, 64, 150, QStringLiteral("Cod.do Proced. Principal"));
    controles_.valor(ChildBand1, 152, 64, 20, "GRUPOSUS");
    w_CodPrincipal = controles_.valor(ChildBand1, 174, 64, 80, "w_CodPrincipal");
    controles_.valor(ChildBand1, 256, 64, 440, "PROCEDIMENTO");
    // Also a named value styled as a caption, so that Preenche can empty it when there is no
    // admission type to show.
    controles_.valor(ChildBand1, 0, 80, 130, "TIPOINT_ROTULO")->font = negrito;
    controles_.valor(ChildBand1, 132, 80, 200, "TIPOINT");
    controles_.rotulo(ChildBand1, 0, 98, 200, QStringLiteral("Responsável pelo Paciente"));
    controles_.rotulo(ChildBand1, 0, 114, 40, QStringLiteral("Nome:"));
    controles_.valor(ChildBand1, 42, 114, 330, "RESPONSAVEL");
    controles_.rotulo(ChildBand1, 380, 114, 30, QStringLiteral("CPF:"));
    controles_.valor(ChildBand1, 412, 114, 120, "A_CPF");
    controles_.rotulo(ChildBand1, 0, 130, 56, QStringLiteral("Endereço:"));
    controles_.valor(ChildBand1, 58, 130, 640, "ENDERECORESP");
    controles_.rotulo(ChildBand1, 0, 146, 26, QStringLiteral("Tel:"));
    controles_.valor(ChildBand1, 28, 146, 150, "TELEFONERESP");
    controles_.rotulo(ChildBand1, 190, 146, 64, QStringLiteral("Identidade:"));
    controles_.valor(ChildBand1, 256, 146, 150, "IDENTIDADERESP");
    QRLabelAutoriza = controles_.rotulo(ChildBand1, 0, 166, 400, QStringLiteral("Autorização para Internação e Tratamento"));
    QRLabelAutoriza->name = QStringLiteral("QRLabelAutoriza");
    QRMemo1 = ChildBand1->add<report::Memo>(QRectF(0, px(182), largura, px(110)), TextoAutorizacaoBoletim());
    QRMemo1->name = QStringLiteral("QRMemo1");
    QRMemo1->font = report::font(QStringLiteral("Courier New"), 8);
    // The authorization text brings its own line breaks and is set in a fixed-width font. Wrapping
    // would break its lines a second time and spoil the alignment.
    QRMemo1->wordWrap = false;

    // The signature area is a band of its own, so HabilitaAutorizacao can remove it as a whole.
    QRBand1 = addBand(report::BandType::Summary, px(100));
    QRBand1->name = QStringLiteral("QRBand1");
    controles_.valor(QRBand1, 0, 20, 320, "PROFISSIONAL")->alignment = Qt::AlignHCenter;
    controles_.valor(QRBand1, 0, 34, 320, "CONSELHO")->alignment = Qt::AlignHCenter;
    QRBand1->addLabel(QRectF(px(360), px(34), px(340), px(13)), QStringLiteral("( )Paciente ou ( )Acompanhante Assinar"))
        ->font = normal;
    QRBand1->addLabel(QRectF(0, px(70), px(320), px(13)), QStringLiteral("Atendente - Assinatura"))->font = normal;
    DayHospital = controles_.rotulo(QRBand1, 360, 70, 200, QStringLiteral("Day Hospital"));
    DayHospital->name = QStringLiteral("DayHospital");

    Rodape = new RodapeInternacao(*this, QStringLiteral("Ficha_BoletimInterna"));
    // Has to come last, because it dereferences the title, the authorization controls, the
    // signature band, the footer and the Day Hospital mark created above.
    Restaura();
}

TFicha_BoletimInterna::~TFicha_BoletimInterna()
{
    // The form owns the header and footer helpers it created with new, and releases them before
    // the Report base goes.
    delete cabecalho_;
    delete Rodape;
}

report::Label* TFicha_BoletimInterna::Valor(const QString& nome) const
{
    return controles_.busca(nome);
}

// Brings the shared form back to its starting state: the attendance's own date and time, no
// professional supplied by a caller, authorization shown and no Day Hospital mark. The ward, bed
// and procedure code captions are not touched, so each print has to set them itself.
void TFicha_BoletimInterna::Restaura()
{
    dataatual = false;
    nomemedico.clear();
    crmmedico.clear();
    ufcrmmedico.clear();
    HabilitaAutorizacao(true);
    DayHospital->enabled = false;
}

// Switches between the bulletin with its authorization and the plainer admission sheet. The title,
// the authorization text, the signature band and the footer's date, time and user change together,
// so the page does not ask for signatures under a text that is absent.
void TFicha_BoletimInterna::HabilitaAutorizacao(bool sim)
{
    w_Titulo->caption = sim ? QStringLiteral("Boletim de Internação") : QStringLiteral("Ficha de Internação");
    QRLabelAutoriza->enabled = sim;
    QRMemo1->enabled = sim;
    QRBand1->enabled = sim;
    // The footer controls are found by name, and a name that the band does not hold is skipped.
    for (const char* nome : {"DataRodape", "HoraRodape", "UsuarioRodape"})
        if (report::Control* c = Rodape->Banda->control(QString::fromLatin1(nome)))
            c->enabled = sim;
}

const report::Document& TFicha_BoletimInterna::Prepara()
{
    // Filling comes before rendering, since the document is produced from the captions as they are
    // at that moment.
    Preenche();
    return render();
}

// Copies the shared records into the labels. It expects CPS1, Paciente and Convenio to be on the
// right records and w_CodPrincipal to be set already. Labels it writes by name are replaced on
// each run, so nothing of the previous patient stays in them.
void TFicha_BoletimInterna::Preenche()
{
    namespace d = WS_UNIDADE;
    previewMinimizeButton = false;
    db::DataSet* c = Dados->CPS1;
    db::DataSet* p = Dados->Paciente;
    db::DataSet* v = Dados->Convenio;
    cabecalho_->Preenche();
    Rodape->Preenche();
    // Labels such as A_NOME, NASC and CONVENIO are not written anywhere below, so their values
    // depend on this call.
    impint::poeAtendimento(controles_);
    // When a caller has set the date and time of a move, they are left alone; otherwise the
    // admission's own are written over whatever the last print left.
    if (!dataatual) {
        data->caption = d::data(d::valorDe(c, "A_DATAFAT"));
        const QVariant h = d::valorDe(c, "A_HORA");
        hora->caption = impint::hora(h);
    }
    // Builds a file reference, or nothing when the number is blank or "1". A GAVETA of " 27 "
    // gives "Pront. Amb: 27", while "1" gives an empty label without its prefix.
    const auto arquivo = [](const QString& prefixo, const QString& valor) {
        const QString t = valor.trimmed();
        return t.isEmpty() || t == QLatin1String("1") ? QString() : prefixo + t;
    };
    controles_.poe("PRONTAMB", arquivo(QStringLiteral("Pront. Amb: "), d::campo(p, "GAVETA")));
    controles_.poe("PRONTINTER", arquivo(QStringLiteral("Pront. Inter: "), d::campo(p, "GAVETA1")));
    const QString antigo = d::campo(p, "PRONTUARIO").trimmed();
    // The address complement is passed as the last part here, unlike in the discharge notice.
    controles_.poe("ENDERECO", TextoEnderecoBoletim({d::campo(p, "ENDERECO"), d::campo(p, "NUMERO"), d::campo(p, "BAIRRO"),
                                          d::campo(p, "CIDADE"), d::campo(p, "UF"), d::campo(p, "COMPLEMENTO")},
                                         true, true));
    controles_.poe("CEP", d::campo(p, "CEP"));
    // The plan's FROMCONVENIO decides how the card number is captioned: 10 gives "CNS:" and other
    // values "Matricula:". A null converts to 0 and so also gives "Matricula:".
    const bool sus = d::valorDe(v, "FROMCONVENIO").toInt() == 10;
    controles_.poe("MATRICULA_ROTULO", sus ? QStringLiteral("CNS:") : QStringLiteral("Matricula:"));
    controles_.poe("A_VALIDADE", d::data(d::valorDe(c, "A_VALIDADE")));
    controles_.poe("A_ULTPAGTO", d::data(d::valorDe(c, "A_ULTPAGTO")));
    controles_.poe("FILIACAO", d::campo(p, "MAE") + QStringLiteral(" e ") + d::campo(p, "PAI"));

    controles_.poe("NOMEMEDICO", d::campo(c, "NOMEMEDICO"));
    controles_.poe("DIARIA", d::campo(c, "DIARIA"));
    controles_.poe("GRUPOSUS", d::campo(c, "GRUPOSUS"));
    // The name is looked up from the code on the form and not from the attendance, so a code
    // replaced by the caller prints with its own name.
    controles_.poe("PROCEDIMENTO",
        impint::nomeProcedimento(w_CodPrincipal->caption));
    const QString tipo = TipoInternamentoBoletim(d::campo(c, "TIPOATEND1"));
    controles_.poe("TIPOINT", tipo);
    // The caption goes together with its value, so an attendance whose type gives no text leaves
    // no dangling heading.
    controles_.poe("TIPOINT_ROTULO", tipo.isEmpty() ? QString() : QStringLiteral("Tipo de Internamento:"));
    controles_.poe("RESPONSAVEL", d::campo(c, "RESPONSAVEL"));
    controles_.poe("A_CPF", d::campo(c, "A_CPF"));
    controles_.poe("ENDERECORESP", d::campo(c, "ENDERECO") + QStringLiteral(", ") + d::campo(c, "BAIRRO") + QStringLiteral(" - ") +
                            d::campo(c, "CIDADE") + QLatin1Char('/') + d::campo(c, "UF"));
    controles_.poe("TELEFONERESP", d::campo(c, "TELEFONE"));
    controles_.poe("IDENTIDADERESP", d::campo(c, "IDENTIDADE"));
    // The parameter empties the text, while HabilitaAutorizacao only enables or disables the
    // controls. The other branch writes the text again because the form is kept, and a text
    // cleared once would otherwise stay empty in later prints.
    if (d::parametro("NaoMostraTextoBI") == QLatin1String("S")) {
        QRLabelAutoriza->caption.clear();
        QRMemo1->lines.clear();
    } else {
        QRLabelAutoriza->caption = QStringLiteral("Autorização para Internação e Tratamento");
        QRMemo1->lines = TextoAutorizacaoBoletim();
    }

    // Gathers the possible sources for the professional's lines: the doctor given by the caller,
    // the requesting doctor and the responsible doctor. LinhasProfissionalBoletim makes the
    // choice, so this part only collects.
    ProfissionalBoletim prof;
    prof.nomemedico = nomemedico;
    prof.crmmedico = crmmedico;
    prof.ufcrmmedico = ufcrmmedico;
    const QVariant sol = d::valorDe(c, "SOLCREMEB");
    // Only a null SOLCREMEB counts as having no requesting doctor. This answer also decides which
    // table is read below.
    prof.temSolicitante = !sol.isNull();
    prof.solcremeb = sol.toString();
    prof.ufcremebsol = d::campo(c, "UFCREMEBSOL");
    // Requesting doctors are found by their council number in MEDICOSOLICITANTE, the responsible
    // doctor by key in MEDICOS. The first query renames its columns to those of the second, so the
    // lines that follow can read either result in the same way.
    const QVariantMap m =
        prof.temSolicitante
            ? d::linha(QStringLiteral("SELECT NOME AS A_NOME, CRM AS A_CREMEB, UF AS UFCREMEB FROM MEDICOSOLICITANTE "
                                      "WHERE CRM = :CRM"),
                       {{"CRM", sol.toString().trimmed()}})
            : d::linha(QStringLiteral("SELECT A_MEDICOS, A_NOME, A_CREMEB, UFCREMEB FROM MEDICOS WHERE A_MEDICOS = :M"),
                       {{"M", d::valorDe(c, "MEDRESP")}});
    // An empty row means the doctor was not found. The fields read below are then empty strings,
    // and this flag tells that apart from a doctor whose fields are blank.
    prof.achou = !m.isEmpty();
    prof.nome = m.value(QStringLiteral("A_NOME")).toString();
    prof.cremeb = m.value(QStringLiteral("A_CREMEB")).toString();
    prof.ufcremeb = m.value(QStringLiteral("UFCREMEB")).toString();
    prof.remove = d::parametro("removemedicoBoletimInt") == QLatin1String("S");
    const LinhasProfissional linhas = LinhasProfissionalBoletim(prof);
    controles_.poe("PROFISSIONAL", linhas.nome);
    controles_.poe("CONSELHO", linhas.conselho);
}

TFicha_BoletimInterna& BoletimInternacao()
{
    // One form is created on first use and returned for every later print. That is why callers run
    // Restaura before setting anything on it.
    static std::unique_ptr<TFicha_BoletimInterna> f;
    if (!f)
        f = std::make_unique<TFicha_BoletimInterna>();
    return *f;
}

namespace {
namespace WS_UNIDADE {

using impint::exigeEspecialidade;

// The form for a print of the attendance, back in its design state; null without the
// attendance. A missing specialty stops here.
TFicha_BoletimInterna* abre(int codigocps)
{
    // The attendance is positioned first because the later steps read it. On failure null is
    // returned before the kept form is touched, and each caller then simply returns.
    if (!posicionaAtendimento(codigocps))
        return nullptr;
    // Checked before the form is reset, so a print stopped here leaves the form unchanged.
    exigeEspecialidade();
    TFicha_BoletimInterna& f = BoletimInternacao();
    f.Restaura();
    return &f;
}

void mostra(TFicha_BoletimInterna& f, bool direto)
{
    // Lives until the end of the function, so the plan's company is in effect while the header is
    // filled and while the result is shown.
    EmpresaDoPlano empresa(Dados->CPS1->field(QStringLiteral("CONVENIO")).asInteger());
    f.Prepara();
    MostraImpressaoInternacao(f, direto);
}

}  // namespace WS_UNIDADE
}  // namespace

void ImprimeBoletimInternacao(int codigocps, bool direto)
{
    // Turns the simple call into a request with only the attendance and the output set, so both
    // entry points go through the same steps.
    PedidoImpressaoCPS pedido;
    pedido.codigocps = codigocps;
    pedido.saida = direto ? PedidoImpressaoCPS::Saida::Impressora : PedidoImpressaoCPS::Saida::Previa;
    ImprimeBoletimInternacao(pedido);
}

void ImprimeBoletimInternacao(const PedidoImpressaoCPS& pedido)
{
    namespace d = WS_UNIDADE;
    TFicha_BoletimInterna* form = d::abre(pedido.codigocps);
    if (!form)
        return;
    TFicha_BoletimInterna& f = *form;
    // A blank CID only causes a warning here and the print goes on. The transfer bulletin treats
    // the same case as a refusal.
    if (d::campo(Dados->CPS1, "A_CID").trimmed().isEmpty())
        ui::Dialogs::warning(QStringLiteral("Atenção\rFalta Preencher CID.!"));
    // Without the authorization it is the admission sheet.
    const bool termo = ui::Dialogs::ask(QStringLiteral("Imprimir Termo de Autorização"));
    // Restaura left the authorization on, so the answer has to be applied in both cases, and
    // before rendering.
    f.HabilitaAutorizacao(termo);
    // The mark sits in the signature band, which the answer above may have switched off. It
    // therefore shows only when the authorization is printed and the attendance is flagged "S".
    f.DayHospital->enabled = d::campo(Dados->CPS1, "DAYHOSPITAL") == QLatin1String("S");
    // The stored ward, bed and code go in first, and the request's texts then replace those it
    // supplies. In the opposite order the stored values would overwrite what the user sees.
    d::alaELeito(f);
    // The record's own boxes show the ward and bed as the user sees them.
    if (!pedido.w_Ala.isEmpty())
        f.w_Ala->caption = pedido.w_Ala;
    if (!pedido.w_Leito.isEmpty())
        f.w_Leito->caption = pedido.w_Leito;
    // Has to happen before Prepara, which takes the procedure's name from this caption.
    if (!pedido.w_CodPrincipal.isEmpty())
        f.w_CodPrincipal->caption = pedido.w_CodPrincipal;
    EmpresaDoPlano empresa(Dados->CPS1->field(QStringLiteral("CONVENIO")).asInteger());
    // Filling and delivery are separate steps here, because the request and not a simple flag
    // decides where the document goes.
    f.Prepara();
    EntregaPedidoInternacao(f, pedido);
}

// Prints without checking the CID and without asking about the authorization, which stays on as
// Restaura left it. The ward, bed and code are the attendance's own.
void ImprimeBoletimInternacaoSUS(int codigocps, bool direto)
{
    namespace d = WS_UNIDADE;
    TFicha_BoletimInterna* form = d::abre(codigocps);
    if (!form)
        return;
    TFicha_BoletimInterna& f = *form;
    d::alaELeito(f);
    // The page is adjusted before the form is shown, since the rendering inside mostra uses the
    // page as it is then.
    AjustaPaginaRelatorio(f);
    d::mostra(f, direto);
}

void ImprimeBoletimTransferencia(int codigocps, int inter4no)
{
    namespace d = WS_UNIDADE;
    TFicha_BoletimInterna* form = d::abre(codigocps);
    if (!form)
        return;
    // Checked before the move is read, so the query below serves only an attendance that has
    // passed this point.
    if (d::campo(Dados->CPS1, "A_CID").trimmed().isEmpty())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Falta Preencher CID. impossível Imprimir!"));
    // The left joins keep the move even when its ward, bed or doctor has no matching row; those
    // texts are then empty. Asking for both keys ensures that the move belongs to this attendance,
    // and the aliases tell the ward and bed names apart from the doctor's A_NOME.
    const QVariantMap r = d::linha(
        QStringLiteral("SELECT I.DATA, I.HORA, A.A_NOME AS ALA, L.A_NOME AS LEITO, M.A_NOME, M.A_CREMEB, M.UFCREMEB "
                       "FROM INTER4 I LEFT JOIN ALAS A ON (A.A_ALA = I.A_ALA) LEFT JOIN LEITOS L ON (L.LEITO = I.LEITO) "
                       "LEFT JOIN MEDICOS M ON (M.A_MEDICOS = I.A_MEDICOS) WHERE I.INTER4NO = :N AND I.CODIGOINT = :C"),
        {{"N", inter4no}, {"C", codigocps}});
    // A move that does not exist under this attendance ends the print without output.
    if (r.isEmpty())
        return;
    // The place, moment and doctor come from the move, but the procedure code comes from the
    // attendance. The time is stored as a date and time value, so only its time part is passed on.
    // The final false asks for a preview.
    ImprimeBoletimDoMovimento(r.value(QStringLiteral("DATA")).toDate(), r.value(QStringLiteral("HORA")).toDateTime().time(),
                              r.value(QStringLiteral("ALA")).toString(), r.value(QStringLiteral("LEITO")).toString(),
                              d::campo(Dados->CPS1, "PRINCIPAL"), r.value(QStringLiteral("A_NOME")).toString(),
                              r.value(QStringLiteral("A_CREMEB")).toString(),
                              r.value(QStringLiteral("UFCREMEB")).toString(), false);
}

// Prints the bulletin for one move with the values given. It does not position the attendance: the
// shared records have to be on the right patient already, as they are when
// ImprimeBoletimTransferencia calls it.
void ImprimeBoletimDoMovimento(const QDate& data, const QTime& hora, const QString& ala, const QString& leito,
                               const QString& codPrincipal, const QString& nomeMedico, const QString& crmMedico,
                               const QString& ufCrmMedico, bool direto)
{
    TFicha_BoletimInterna& f = BoletimInternacao();
    // Comes before the assignments because it would clear the doctor's fields and the date flag
    // set below.
    f.Restaura();
    f.hora->caption = hora.toString(QStringLiteral("hh:mm"));
    f.data->caption = data.toString(QStringLiteral("dd/MM/yyyy"));
    // Tells Preenche to keep the two captions just written; without it the admission's date and
    // time would replace those of the move.
    f.dataatual = true;
    f.w_Ala->caption = ala;
    f.w_Leito->caption = leito;
    // Written before mostra, because the procedure's name is looked up from this caption while the
    // form is being filled.
    f.w_CodPrincipal->caption = codPrincipal;
    f.nomemedico = nomeMedico;
    f.crmmedico = crmMedico;
    f.ufcrmmedico = ufCrmMedico;
    // The move's values must stay on the form until this returns, since filling and rendering both
    // happen inside it.
    WS_UNIDADE::mostra(f, direto);
    // The move's date, time and professional were for this print only.
    f.Restaura();
}
