/*
 * Builds and prints the responsibility term for one attendance. The constructor lays out a fixed
 * form whose values are labels registered under a name. At print time the opener positions the
 * shared data module, checks that the attendance may be printed, sets the ward and bed captions
 * and calls Prepara, which fills the rest and renders. The form is one kept object, so whatever a
 * print switches on or off must be written again by the next. Ward and bed have to be set before
 * Prepara, because the term's text is built from those captions.
 */
#include "inpatient/admission/xFicha_BoletimInterna2.h"

#include "core/globalpac.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "inpatient/admission/xRegrasBoletim.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Units.h"
#include "platform/ui/Dialogs.h"

// Positions and widths are design pixels that px() converts. The names given to valor() are the
// keys that poe() and Valor() use later, so renaming one here means changing its use in Prepara
// too. Fixed texts come from rotulo() and get a name where Prepara must switch them.
TFicha_BoletimInterna2::TFicha_BoletimInterna2()
{
    using report::px;
    title = QStringLiteral("Termo de Responsabilidade");
    page.setPaper(report::Paper::A4);
    const qreal largura = page.contentWidth();
    const QFont normal = report::font(QStringLiteral("Arial"), 8);

    report::Band* Titulo = addBand(report::BandType::PageHeader, px(100));
    cabecalho_ = new CabecalhoEmpresaInternacao(*Titulo, largura);
    controles_.valor(Titulo, 600, 0, 100, "CODIGOCPS");
    w_Titulo = controles_.valor(Titulo, 0, 68, 480, "w_Titulo");
    w_Titulo->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    controles_.rotulo(Titulo, 490, 70, 34, QStringLiteral("Data:"));
    controles_.valor(Titulo, 526, 70, 80, "A_DATAFAT");
    controles_.rotulo(Titulo, 610, 70, 34, QStringLiteral("Hora:"));
    controles_.valor(Titulo, 646, 70, 60, "A_HORA");

    // The rows are 16 pixels apart and the last starts at 96, which is why 115 is enough here.
    // Prepara raises the height to 137 for the ZEV layout, so corpo_ is kept as a member.
    corpo_ = addBand(report::BandType::Title, px(115));
    corpo_->name = QStringLiteral("Corpo");
    controles_.rotulo(corpo_, 0, 0, 200, QStringLiteral(" Paciente "));
    controles_.rotulo(corpo_, 0, 16, 40, QStringLiteral("Nome:"));
    controles_.valor(corpo_, 42, 16, 300, "A_NOME");
    // Named, unlike most fixed texts, because Prepara hides this label together with its value
    // outside the ZEV layout. RACACOR_ROTULO below is named for the same reason.
    controles_.rotulo(corpo_, 350, 16, 50, QStringLiteral("Apelido:"), "APELIDO_ROTULO");
    controles_.valor(corpo_, 402, 16, 200, "APELIDO");
    controles_.rotulo(corpo_, 0, 32, 60, QStringLiteral("Segurado:"));
    controles_.valor(corpo_, 62, 32, 280, "SEGURADO");
    controles_.rotulo(corpo_, 350, 32, 34, QStringLiteral("Nasc:"));
    controles_.valor(corpo_, 386, 32, 70, "NASC");
    controles_.rotulo(corpo_, 460, 32, 36, QStringLiteral("Idade:"));
    controles_.valor(corpo_, 498, 32, 40, "IDADE");
    controles_.rotulo(corpo_, 0, 48, 30, QStringLiteral("Mãe:"));
    controles_.valor(corpo_, 32, 48, 310, "MAE");
    controles_.rotulo(corpo_, 350, 48, 56, QStringLiteral("Telefone:"));
    controles_.valor(corpo_, 408, 48, 150, "TELEFONE");
    controles_.rotulo(corpo_, 0, 64, 56, QStringLiteral("Endereço:"));
    controles_.valor(corpo_, 58, 64, 480, "ENDERECO");
    controles_.rotulo(corpo_, 540, 64, 28, QStringLiteral("Cep:"));
    controles_.valor(corpo_, 570, 64, 90, "CEP");
    controles_.rotulo(corpo_, 0, 80, 50, QStringLiteral("Natural:"));
    controles_.valor(corpo_, 52, 80, 150, "NATURALIDADE");
    controles_.rotulo(corpo_, 210, 80, 96, QStringLiteral("Doc. Identidade:"));
    controles_.valor(corpo_, 308, 80, 110, "IDENTIDADE");
    controles_.rotulo(corpo_, 420, 80, 72, QStringLiteral("Autorização:"));
    controles_.valor(corpo_, 494, 80, 100, "AUTORIZA");
    controles_.rotulo(corpo_, 0, 96, 62, QStringLiteral("Raça/Cor:"), "RACACOR_ROTULO");
    controles_.valor(corpo_, 64, 96, 100, "RACACOR");
    controles_.rotulo(corpo_, 170, 96, 66, QStringLiteral("Prontuário:"));
    controles_.valor(corpo_, 238, 96, 80, "CODIGOPAC");
    controles_.rotulo(corpo_, 330, 96, 80, QStringLiteral("Ponto de Ref.:"));
    controles_.valor(corpo_, 412, 96, 280, "COMPLEMENTO");

    report::Band* ChildBand1 = corpo_->addChild(px(200));
    ChildBand1->name = QStringLiteral("ChildBand1");
    controles_.rotulo(ChildBand1, 0, 0, 200, QStringLiteral(" Responsável pelo Paciente"));
    controles_.rotulo(ChildBand1, 0, 16, 40, QStringLiteral("Nome:"));
    controles_.valor(ChildBand1, 42, 16, 330, "RESPONSAVEL");
    controles_.rotulo(ChildBand1, 0, 32, 56, QStringLiteral("Endereço:"));
    controles_.valor(ChildBand1, 58, 32, 640, "ENDERECORESP");
    controles_.rotulo(ChildBand1, 0, 48, 56, QStringLiteral("Telefone:"));
    controles_.valor(ChildBand1, 58, 48, 140, "TELEFONERESP");
    controles_.rotulo(ChildBand1, 200, 48, 64, QStringLiteral("Identidade:"));
    controles_.valor(ChildBand1, 266, 48, 120, "IDENTIDADERESP");
    controles_.rotulo(ChildBand1, 400, 48, 30, QStringLiteral("CPF:"));
    controles_.valor(ChildBand1, 432, 48, 120, "CPFRESP");
    controles_.rotulo(ChildBand1, 0, 66, 200, QStringLiteral("Dados do Atendimento"));
    controles_.rotulo(ChildBand1, 0, 82, 62, QStringLiteral("Matricula:"));
    controles_.valor(ChildBand1, 64, 82, 150, "MATRICULA");
    controles_.rotulo(ChildBand1, 220, 82, 60, QStringLiteral("Convênio:"));
    controles_.valor(ChildBand1, 282, 82, 250, "CONVENIO");
    controles_.rotulo(ChildBand1, 0, 98, 28, QStringLiteral("Ala:"));
    w_Ala = controles_.valor(ChildBand1, 30, 98, 180, "w_Ala");
    controles_.rotulo(ChildBand1, 220, 98, 40, QStringLiteral("Leito:"));
    w_Leito = controles_.valor(ChildBand1, 262, 98, 180, "w_Leito");
    controles_.rotulo(ChildBand1, 450, 98, 34, QStringLiteral("Guia:"));
    controles_.valor(ChildBand1, 486, 98, 120, "ACOMODACAO");
    controles_.rotulo(ChildBand1, 0, 114, 120, QStringLiteral("Médico Responsável:"));
    controles_.valor(ChildBand1, 122, 114, 300, "NOMEMEDICO");
    controles_.rotulo(ChildBand1, 430, 114, 62, QStringLiteral("Atendente:"));
    controles_.valor(ChildBand1, 494, 114, 200, "ATENDENTE");
    controles_.rotulo(ChildBand1, 0, 130, 28, QStringLiteral("CID:"), "CID_ROTULO");
    controles_.valor(ChildBand1, 30, 130, 50, "A_CID");
    controles_.valor(ChildBand1, 82, 130, 400, "CIDDESCR");
    controles_.rotulo(ChildBand1, 490, 130, 28, QStringLiteral("CID:"));
    controles_.valor(ChildBand1, 520, 130, 60, "A_CID2");
    controles_.rotulo(ChildBand1, 0, 146, 84, QStringLiteral("Procedimento:"));
    controles_.valor(ChildBand1, 86, 146, 200, "PROCEDIMENTO");
    controles_.rotulo(ChildBand1, 0, 166, 200, QStringLiteral("Termo de Responsabilidade"));
    // The text starts at 182 with a frame of 14, so it ends at 196 inside the 200 pixel band. Its
    // real length is known only at print time, hence autoStretch.
    Memo1 = ChildBand1->add<report::Memo>(QRectF(0, px(182), largura, px(14)));
    Memo1->name = QStringLiteral("Memo1");
    Memo1->font = normal;
    Memo1->autoStretch = true;

    report::Band* QRBand1 = addBand(report::BandType::Summary, px(150));
    QRBand1->name = QStringLiteral("QRBand1");
    controles_.valor(QRBand1, 0, 10, 400, "LOCALDATA");
    QRBand1->addLabel(QRectF(px(200), px(50), px(300), px(13)), QStringLiteral("Responsável"))->alignment =
        Qt::AlignHCenter;
    // Two witness blocks side by side: i = 0 starts at x = 0 and i = 1 at x = 360. With captions
    // 350 wide, a gap of 10 stays between them.
    for (int i = 0; i < 2; ++i) {
        const qreal x = i * 360;
        // Stores the label as well as placing it, because Prepara has to reach these captions to
        // switch them. A witness line added outside this lambda would stay visible in the short
        // term.
        const auto testemunha = [&](qreal y, const QString& t) {
            report::Label* l = QRBand1->addLabel(QRectF(px(x), px(y), px(350), px(13)), t);
            l->font = normal;
            Testemunhas.push_back(l);
        };
        testemunha(90, QStringLiteral("Testemunha"));
        testemunha(106, QStringLiteral("C.P.F___.___.____-___"));
        testemunha(122, QStringLiteral("Endereço:___________________________________________________"));
    }
    rodape_ = new RodapeInternacao(*this, QStringLiteral("Ficha_BoletimInterna2"));
}

// Frees the two helpers the constructor made with new. The label, memo and band pointers came from
// the report's own add calls and are not deleted here.
TFicha_BoletimInterna2::~TFicha_BoletimInterna2()
{
    delete cabecalho_;
    delete rodape_;
}

// Prepara dereferences the result without testing it, so a name passed here must be one registered
// in the constructor.
report::Label* TFicha_BoletimInterna2::Valor(const QString& nome) const
{
    return controles_.busca(nome);
}

// Reads the shared attendance, patient, plan and company records where they currently stand, so
// the opener must have positioned them. The common captions are filled first and this form's own
// afterwards, so for a name that both write, the value set here is the one printed.
const report::Document& TFicha_BoletimInterna2::Prepara()
{
    using impint::campo;
    using impint::valorDe;
    using report::px;
    previewMinimizeButton = false;
    db::DataSet* c = Dados->CPS1;
    db::DataSet* p = Dados->Paciente;
    db::DataSet* v = Dados->Convenio;
    cabecalho_->Preenche();
    rodape_->Preenche();
    impint::poeAtendimento(controles_);
    const bool ocultaCid = impint::parametro("ocultatermoresp") == QLatin1String("S");
    // Sets enabled in both directions, not just to hide, because the same form object serves the
    // next print and would otherwise keep the previous state.
    for (const char* nome : {"CID_ROTULO", "A_CID", "CIDDESCR"})
        Valor(QString::fromLatin1(nome))->enabled = !ocultaCid;
    w_Titulo->caption = TituloTermo(campo(c, "CODIGOPLA"));
    const QString dataAtend = impint::data(valorDe(c, "A_DATAFAT"));

    // The company parameter decides the taller body and the four nickname and race/colour
    // controls. It is tested on its own, so this layout applies even when the short financial text
    // is chosen further down.
    const bool zev = impint::parametro("TermodaEmpresa") == QLatin1String("ZEV");
    corpo_->height = px(zev ? 137 : 115);
    for (const char* nome : {"APELIDO_ROTULO", "APELIDO", "RACACOR_ROTULO", "RACACOR"})
        Valor(QString::fromLatin1(nome))->enabled = zev;
    controles_.poe("APELIDO", campo(p, "APELIDO"));
    const EnderecoBoletim endPac{campo(p, "ENDERECO"), campo(p, "NUMERO"), campo(p, "BAIRRO"),
                                 campo(p, "CIDADE"),   campo(p, "UF"),     campo(p, "COMPLEMENTO")};
    controles_.poe("ENDERECO", TextoEnderecoBoletim(endPac, false, false));
    controles_.poe("CEP", campo(p, "CEP"));
    controles_.poe("RACACOR", RacaCorTermo(campo(p, "COR")));
    controles_.poe("COMPLEMENTO", campo(p, "COMPLEMENTO"));

    controles_.poe("RESPONSAVEL", campo(c, "RESPONSAVEL"));
    // The responsible person's address comes from the attendance when its street is not blank:
    // "Rua A", "Centro", "Recife" and "PE" give "Rua A, Centro - Recife/PE". A street that is
    // empty or just spaces falls back to the patient's address.
    controles_.poe("ENDERECORESP", !campo(c, "ENDERECO").trimmed().isEmpty()
                            ? campo(c, "ENDERECO") + QStringLiteral(", ") + campo(c, "BAIRRO") + QStringLiteral(" - ") +
                                  campo(c, "CIDADE") + QLatin1Char('/') + campo(c, "UF")
                            : TextoEnderecoBoletim(endPac, true, false));
    controles_.poe("TELEFONERESP", campo(c, "TELEFONE"));
    controles_.poe("IDENTIDADERESP", campo(c, "IDENTIDADE"));
    controles_.poe("CPFRESP", campo(c, "A_CPF"));
    controles_.poe("ACOMODACAO", AcomodacaoTermo(campo(c, "A_TIPO")));
    controles_.poe("NOMEMEDICO", campo(c, "NOMEMEDICO"));
    controles_.poe("ATENDENTE", UsuarioDoRodape(false));
    controles_.poe("A_CID2", campo(c, "A_CID"));
    // For FROMCONVENIO 10 the printed code is the group followed directly by the principal code,
    // so "03" and "01060010" give "0301060010". Other plans print the principal code alone.
    const bool sus = valorDe(v, "FROMCONVENIO").toInt() == 10;
    controles_.poe("PROCEDIMENTO", sus ? campo(c, "GRUPOSUS") + campo(c, "PRINCIPAL") : campo(c, "PRINCIPAL"));

    // Gathers what the text builder needs into one plain structure, so TextoTermoResponsabilidade
    // receives values and not the data sets.
    DadosTermo d;
    d.responsavel = campo(c, "RESPONSAVEL");
    d.identidadeResp = campo(c, "IDENTIDADE");
    d.cpfResp = campo(c, "A_CPF");
    d.enderecoResp = campo(c, "ENDERECO");
    d.bairroResp = campo(c, "BAIRRO");
    d.cidadeResp = campo(c, "CIDADE");
    d.ufResp = campo(c, "UF");
    d.telefoneResp = campo(c, "TELEFONE");
    d.paciente = campo(p, "A_NOME");
    d.identidadePac = campo(p, "IDENTIDADE");
    d.cpfPac = campo(p, "A_CPF");
    d.razaoSocial = campo(Dados->Empresas, "RAZAOSOCIAL");
    d.cidadeEmpresa = campo(Dados->Empresas, "CIDADE");
    d.convenio = campo(v, "A_NOME");
    // Ward and bed are read back from the captions and not from the attendance, so a ward or bed
    // given in the request appears the same in the form and in the text.
    d.leito = w_Leito->caption;
    d.ala = w_Ala->caption;
    d.dataAtendimento = dataAtend;
    // The installation switch comes before the company's own text.
    const bool curto = impint::parametro("InstTermoFinanceiroCurto") == QLatin1String("S");
    // Precedence matters when both parameters are set: with the short switch at "S" and the
    // company at "ZEV", the result is FinanceiroCurto. Padrao is what remains when neither
    // applies.
    const VarianteTermo variante = curto ? VarianteTermo::FinanceiroCurto
                                         : (zev ? VarianteTermo::ZEV : VarianteTermo::Padrao);
    // The text arrives as one string and the memo takes a list, so line feeds become the paragraph
    // breaks.
    Memo1->lines = TextoTermoResponsabilidade(variante, d).split(QLatin1Char('\n'));
    // Also turns the captions back on when the next term is not the short one.
    for (report::Label* l : Testemunhas)
        l->enabled = !curto;
    // The place line uses A_DATA, while the text above receives A_DATAFAT, so the two dates can
    // differ.
    controles_.poe("LOCALDATA", campo(Dados->Empresas, "CIDADE") + QStringLiteral(", ") + impint::data(valorDe(c, "A_DATA")));
    return render();
}

// Creates the form on the first call and returns the same object afterwards. Captions and enabled
// flags therefore survive from one print to the next.
TFicha_BoletimInterna2& TermoResponsabilidade()
{
    static std::unique_ptr<TFicha_BoletimInterna2> f;
    if (!f)
        f = std::make_unique<TFicha_BoletimInterna2>();
    return *f;
}

// Sets just the attendance and the output. Ward and bed keep the request's defaults, and the
// overload below does the checks and the printing.
void ImprimeTermoResponsabilidade(int codigocps, bool direto)
{
    PedidoImpressaoCPS pedido;
    pedido.codigocps = codigocps;
    pedido.saida = direto ? PedidoImpressaoCPS::Saida::Impressora : PedidoImpressaoCPS::Saida::Previa;
    ImprimeTermoResponsabilidade(pedido);
}

void ImprimeTermoResponsabilidade(const PedidoImpressaoCPS& pedido)
{
    // Must come first: the checks and captions below read the records that this call positions. A
    // false result ends the print with the form untouched.
    if (!impint::posicionaAtendimento(pedido.codigocps))
        return;
    impint::exigeEspecialidade();
    // Plans other than FROMCONVENIO 10 need a CID, and one made of spaces counts as empty. A
    // FROMCONVENIO that does not convert to a number reads as 0, so the CID is required there too.
    if (impint::valorDe(Dados->Convenio, "FROMCONVENIO").toInt() != 10 &&
        impint::campo(Dados->CPS1, "A_CID").trimmed().isEmpty())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Falta Preencher CID. Impossivel Imprimir!"));
    TFicha_BoletimInterna2& f = TermoResponsabilidade();
    QString ala, leito;
    impint::alaELeito(ala, leito);
    // Ward and bed are chosen separately: a request with a ward but no bed prints its own ward and
    // the attendance's bed.
    f.w_Ala->caption = pedido.w_Ala.isEmpty() ? ala : pedido.w_Ala;
    f.w_Leito->caption = pedido.w_Leito.isEmpty() ? leito : pedido.w_Leito;
    // Renders before the delivery, which then sends the prepared form to the output that the
    // request names.
    f.Prepara();
    EntregaPedidoInternacao(f, pedido);
}
