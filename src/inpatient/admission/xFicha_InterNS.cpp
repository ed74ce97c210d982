/*
 * Builds the landscape admission sheet: identification, plan, clinical texts and a signature
 * block. The constructor creates the bands and named captions, and Prepara fills them from the
 * shared attendance and patient, with installation parameters choosing which parts appear. Ward,
 * bed and principal procedure are not assigned by Prepara itself, and the procedure caption must
 * be set before it runs because the procedure's name is looked up from it. Prepara also stores the
 * attendance number and the signer's CPF, which the summary band uses during rendering to sign the
 * pages.
 */
#include "inpatient/admission/xFicha_InterNS.h"

#include "core/globalpac.h"
#include "data/xDados.h"
#include "inpatient/admission/xRegrasBoletim.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/Units.h"
#include "platform/util/IniFile.h"

// Swaps just the text "Enfermaria", and only with the flag on; other accommodations pass through
// unchanged. It compares the wording returned by AcomodacaoTermo, so a change to that wording must
// be repeated here.
QString AcomodacaoInterNS(const QString& tipo, bool hospitalDia)
{
    const QString a = AcomodacaoTermo(tipo);
    return hospitalDia && a == QLatin1String("Enfermaria") ? QStringLiteral("Hospital Dia") : a;
}

// Maps the attendance type to its printed name, and an unlisted code gives an empty string. The
// flag separates the two places of use: "9" gives "Pediátrico" for the body, called with true, and
// nothing for the summary, called with false. The spelling of type "6" also depends on the flag.
QString TipoInternacaoFicha(const QString& tipo, bool comPediatrico)
{
    if (tipo == QLatin1String("6"))
        return comPediatrico ? QStringLiteral("Clinico") : QStringLiteral("Clínico");
    if (tipo == QLatin1String("7"))
        return QStringLiteral("Cirúrgico");
    if (tipo == QLatin1String("8"))
        return QStringLiteral("Obstétrico");
    if (tipo == QLatin1String("9") && comPediatrico)
        return QStringLiteral("Pediátrico");
    return {};
}

namespace {
namespace WS_UNIDADE {

// Makes a full-width text area that starts 14 pixels high and grows with its content.
report::Memo* memo(report::Band* b, qreal y, qreal largura)
{
    auto* m = b->add<report::Memo>(QRectF(0, report::px(y), largura, report::px(14)));
    m->autoStretch = true;
    m->font = report::font(QStringLiteral("Arial"), 8);
    return m;
}

}  // namespace WS_UNIDADE
}  // namespace

TFicha_InterNS::TFicha_InterNS()
{
    namespace d = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("FICHA DE INTERNAMENTO");
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    page.margins = {5, 6, 10, 5};
    // Read after paper, orientation and margins are set, because the header and memo widths derive
    // from it.
    const qreal largura = page.contentWidth();
    ControlesFicha& c = controles_;

    report::Band* titulo = addBand(report::BandType::Title, px(100));
    titulo->name = QStringLiteral("Titulo");
    // The company header takes the left half of the width, which leaves the right side for the
    // attendance number, the barcode and the dates.
    cabecalho_ = new CabecalhoEmpresaInternacao(*titulo, largura / 2);
    c.valor(titulo, 0, 66, 300, "TITULO")->caption = QStringLiteral("FICHA DE INTERNAMENTO");
    c.valor(titulo, 560, 0, 100, "CODIGOCPS");
    CodigoBarras = titulo->add<report::Barcode>(QRectF(px(680), 0, px(200), px(35)), report::Symbology::Code128A);
    CodigoBarras->name = QStringLiteral("CodigoBarras");
    c.rotulo(titulo, 560, 50, 116, QStringLiteral("Data da Internação:"));
    data = c.valor(titulo, 678, 50, 80, "data");
    c.rotulo(titulo, 760, 50, 34, QStringLiteral("Hora:"));
    hora = c.valor(titulo, 796, 50, 50, "hora");
    c.rotulo(titulo, 560, 66, 34, QStringLiteral("Alta:"));
    // The discharge date and hour are fixed blanks to be filled in by hand; no value is bound to
    // them.
    c.rotulo(titulo, 596, 66, 80, QStringLiteral("___/___/___"));
    c.rotulo(titulo, 760, 66, 34, QStringLiteral("Hora:"));
    c.rotulo(titulo, 796, 66, 50, QStringLiteral("    :"));

    report::Band* corpo = addBand(report::BandType::Detail, px(170));
    corpo->name = QStringLiteral("Corpo");
    c.rotulo(corpo, 0, 0, 200, QStringLiteral(" Paciente "));
    // Labels that have a name in this band are the ones Prepara can hide along with their value.
    // The others are printed unconditionally.
    c.rotulo(corpo, 300, 0, 80, QStringLiteral(" Prontuário:  "), "PRONTUARIO_ROTULO");
    c.valor(corpo, 382, 0, 80, "CODIGOPAC");
    c.rotulo(corpo, 0, 14, 40, QStringLiteral("Nome:"));
    c.valor(corpo, 42, 14, 330, "A_NOME");
    c.rotulo(corpo, 380, 14, 34, QStringLiteral("Nasc:"));
    c.valor(corpo, 416, 14, 70, "NASC");
    c.rotulo(corpo, 490, 14, 36, QStringLiteral("Idade:"));
    c.valor(corpo, 528, 14, 40, "IDADE");
    c.rotulo(corpo, 580, 14, 50, QStringLiteral("Natural:"));
    c.valor(corpo, 632, 14, 130, "NATURALIDADE");
    c.rotulo(corpo, 770, 14, 34, QStringLiteral("Sexo:"));
    c.valor(corpo, 806, 14, 30, "SEXO");
    c.rotulo(corpo, 0, 28, 56, QStringLiteral("Endereço:"), "ENDERECO_ROTULO");
    c.valor(corpo, 58, 28, 500, "ENDERECO");
    c.rotulo(corpo, 560, 28, 60, QStringLiteral("Segurado:"), "SEGURADO_ROTULO");
    c.valor(corpo, 622, 28, 200, "SEGURADO");
    c.rotulo(corpo, 0, 42, 56, QStringLiteral("Telefone:"), "TELEFONE_ROTULO");
    c.valor(corpo, 58, 42, 150, "TELEFONE");
    c.rotulo(corpo, 0, 58, 200, QStringLiteral(" Documento "));
    c.rotulo(corpo, 0, 72, 62, QStringLiteral("Matrícula:"));
    c.valor(corpo, 64, 72, 150, "MATRICULA");
    c.rotulo(corpo, 220, 72, 96, QStringLiteral("Doc. Identidade:"));
    c.valor(corpo, 318, 72, 120, "IDENTIDADE");
    c.rotulo(corpo, 440, 72, 30, QStringLiteral("CPF:"));
    c.valor(corpo, 472, 72, 100, "A_CPF");
    c.rotulo(corpo, 580, 72, 56, QStringLiteral("Trabalho:"));
    c.valor(corpo, 638, 72, 200, "TRABALHO");
    c.rotulo(corpo, 0, 88, 200, QStringLiteral(" Convênio "));
    c.rotulo(corpo, 0, 102, 60, QStringLiteral("Convênio:"));
    c.valor(corpo, 62, 102, 180, "CONVENIO");
    c.rotulo(corpo, 250, 102, 140, QStringLiteral("Cód. de Credenciamento:"));
    c.valor(corpo, 392, 102, 90, "CODCRED");
    c.rotulo(corpo, 490, 102, 28, QStringLiteral("CNS"));
    c.valor(corpo, 520, 102, 120, "CARTAO");
    c.rotulo(corpo, 650, 102, 30, QStringLiteral("Guia"));
    c.valor(corpo, 682, 102, 80, "A_GUIA");
    c.rotulo(corpo, 0, 116, 70, QStringLiteral("Autorização"));
    c.valor(corpo, 72, 116, 100, "AUTORIZA");
    c.rotulo(corpo, 180, 116, 100, QStringLiteral("Val. da Carteira"));
    c.valor(corpo, 282, 116, 80, "A_VALIDADE");
    c.rotulo(corpo, 0, 130, 200, QStringLiteral(" Outras Informações "));
    c.rotulo(corpo, 0, 144, 28, QStringLiteral("Ala:"));
    w_Ala = c.valor(corpo, 30, 144, 150, "w_Ala");
    c.rotulo(corpo, 190, 144, 40, QStringLiteral("Leito:"));
    w_Leito = c.valor(corpo, 232, 144, 150, "w_Leito");
    c.rotulo(corpo, 390, 144, 34, QStringLiteral("Guia:"));
    c.valor(corpo, 426, 144, 100, "ACOMODACAO");
    c.valor(corpo, 530, 144, 100, "TIPOINT");
    DayHospital = c.rotulo(corpo, 640, 144, 100, QStringLiteral("Day Hospital"), "DayHospital");
    c.rotulo(corpo, 0, 158, 52, QStringLiteral("Filiação:"), "FILIACAO_ROTULO");
    c.valor(corpo, 54, 158, 300, "FILIACAO");
    c.rotulo(corpo, 360, 158, 120, QStringLiteral("Médico Responsável:"));
    c.valor(corpo, 482, 158, 300, "MEDICORESP");
    // Prepara does not write this caption, so it shows whatever was last put in it.
    DataTrans = c.valor(corpo, 790, 158, 100, "DataTrans");
    // The child bands follow the body in the order they are added: CID, history, examination,
    // diagnosis with treatment and notes, then evolution. Reordering the addChild calls reorders
    // the sheet.
    report::Band* cid = corpo->addChild(px(16));
    c.rotulo(cid, 0, 0, 28, QStringLiteral("CID:"));
    c.valor(cid, 30, 0, 50, "A_CID");
    c.valor(cid, 82, 0, 700, "CIDDESCR");
    report::Band* filho1 = corpo->addChild(px(60));
    c.valor(filho1, 0, 0, 300, "HISTORICO_ROTULO")->caption = QStringLiteral("Histórico / Exames Físico");
    c.valor(filho1, 310, 0, 200, "HISTORIA");
    atendimento_ = d::memo(filho1, 14, largura);
    atendimento_->autoStretch = false;
    // Kept as a member because Prepara collapses this band when the evolution layout is on.
    Filho2 = corpo->addChild(px(20));
    exame_ = d::memo(Filho2, 0, largura);
    report::Band* filho3 = corpo->addChild(px(60));
    c.valor(filho3, 0, 0, 200, "DIAGNOSTICOS_ROTULO")->caption = QStringLiteral("Diagnósticos");
    diagnostico_ = d::memo(filho3, 14, largura);
    c.rotulo(filho3, 0, 30, 200, QStringLiteral("Tratamento"));
    tratamento_ = d::memo(filho3, 44, largura);
    c.valor(filho3, 0, 60, 200, "OBSERVACAO_ROTULO")->caption = QStringLiteral("Observação");
    observacao_ = d::memo(filho3, 74, largura);
    Filho4 = corpo->addChild(px(40));
    c.valor(Filho4, 0, 0, 300, "EVOLUCAO_ROTULO")->caption = QStringLiteral("Exames Complementares / Evolução");

    report::Band* resumo = addBand(report::BandType::Summary, px(110));
    Assinatura = resumo->add<report::Picture>(QRectF(px(300), 0, px(200), px(50)));
    Assinatura->name = QStringLiteral("Assinatura");
    c.rotulo(resumo, 0, 54, 150, QStringLiteral("Cód.do Proced. Principal"));
    w_CodPrincipal = c.valor(resumo, 152, 54, 80, "w_CodPrincipal");
    c.valor(resumo, 234, 54, 500, "PROCEDIMENTO");
    c.valor(resumo, 0, 68, 130, "TIPOINT_ROTULO");
    c.valor(resumo, 132, 68, 200, "TIPOINTERNAMENTO");
    c.valor(resumo, 300, 82, 300, "NOMEMEDICO")->alignment = Qt::AlignHCenter;
    c.valor(resumo, 300, 96, 300, "CONSELHO")->alignment = Qt::AlignHCenter;
    c.rotulo(resumo, 0, 96, 200, QStringLiteral("Paciente - Assinatura"));
    c.rotulo(resumo, 640, 96, 200, QStringLiteral("Atendente - Assinatura"));
    // Signing waits for the summary band because the page number is known by then, and
    // PaginasAssinadasInternacao works out the pages from it. The lambda holds `this` and reads
    // prontuario_ and cpfSignatario_ when the band prints, so Prepara must have set both before
    // render(). Without the digital record option nothing is signed.
    resumo->beforePrint = [this](report::Band&, bool&) {
        if (Dados && Dados->ProntuarioDigitalNS)
            AssinaPaginasInternacao(prontuario_, cpfSignatario_, PaginasAssinadasInternacao(pageNumber()),
                                    QStringLiteral("Ficha_InterNS"));
    };
    rodape_ = new RodapeInternacao(*this, QStringLiteral("Ficha_InterNS"));
}

TFicha_InterNS::~TFicha_InterNS()
{
    delete cabecalho_;
    delete rodape_;
}

// Reads the shared records where they stand, so the attendance must be positioned first. The
// common captions are filled before this form's own, so the values written here win for a name
// that both set.
const report::Document& TFicha_InterNS::Prepara()
{
    namespace d = WS_UNIDADE;
    using impint::campo;
    using impint::parametro;
    using impint::valorDe;
    previewMinimizeButton = false;
    db::DataSet* c = Dados->CPS1;
    db::DataSet* p = Dados->Paciente;
    cabecalho_->Preenche();
    rodape_->Preenche();
    impint::poeAtendimento(controles_);
    ControlesFicha& k = controles_;
    // The same number goes into the barcode and, through the member, into the signing of the
    // pages.
    prontuario_ = valorDe(c, "CODIGOCPS").toInt();
    CodigoBarras->text = QString::number(prontuario_);
    // With dataatual set, the opener has already written its own date and time, and taking them
    // from the attendance would overwrite them.
    if (!dataatual) {
        data->caption = impint::data(valorDe(c, "A_DATAFAT"));
        const QVariant h = valorDe(c, "A_HORA");
        hora->caption = impint::hora(h);
    }
    // One parameter swaps two bands: "S" collapses the examination band to height 0 and enables
    // the evolution band. Other values restore the 20 pixels and disable it.
    const bool evolucao = parametro("CapaInternaocaoEvolucao") == QLatin1String("S");
    Filho2->height = evolucao ? 0 : report::px(20);
    Filho4->enabled = evolucao;
    // Company type "4" loses the "Segurado:" label, and the value further down gains the POSTO in
    // brackets, so "X" and "Y" print as "X( Y)".
    const bool empresa4 = campo(Dados->Empresas, "TIPOEMPRESA") == QLatin1String("4");
    Valor(QStringLiteral("SEGURADO_ROTULO"))->enabled = !empresa4;
    const QVariant atendimento = valorDe(c, "ATENDIMENTO");
    // The simple layout needs both the parameter and a non-null ATENDIMENTO. It disables two
    // headings; the texts under them are still filled.
    const bool simples = !atendimento.isNull() && parametro("CapaInternamentoSimples") == QLatin1String("S");
    Valor(QStringLiteral("DIAGNOSTICOS_ROTULO"))->enabled = !simples;
    Valor(QStringLiteral("OBSERVACAO_ROTULO"))->enabled = !simples;
    // A null field gives an empty list, hence no lines in the memo, while an empty but non-null
    // text gives one empty line.
    const auto linhas = [](const QVariant& t) { return t.isNull() ? QStringList() : t.toString().split(QLatin1Char('\n')); };
    atendimento_->lines = linhas(atendimento);
    exame_->lines = linhas(valorDe(c, "EXAME"));
    diagnostico_->lines = linhas(valorDe(c, "DIAGNOSTICO"));
    tratamento_->lines = linhas(valorDe(c, "TRATAMENTO"));
    observacao_->lines = linhas(valorDe(c, "OBSERVACAO"));
    // Anything other than "0" in the ini hides the personal data. With no ini object or no entry,
    // the data stays visible.
    const bool oculta = IniConfig && IniConfig->readString(QStringLiteral("internacao"), QStringLiteral("ocultadados"),
                                                            QStringLiteral("0")) != QLatin1String("0");
    for (const char* nome : {"TELEFONE_ROTULO", "TELEFONE", "ENDERECO_ROTULO", "ENDERECO", "FILIACAO_ROTULO", "FILIACAO"})
        Valor(QString::fromLatin1(nome))->enabled = !oculta;
    // The last field, the complement, is passed empty on purpose of the call: this sheet's address
    // has no complement.
    k.poe("ENDERECO", TextoEnderecoBoletim({campo(p, "ENDERECO"), campo(p, "NUMERO"), campo(p, "BAIRRO"),
                                            campo(p, "CIDADE"), campo(p, "UF"), {}},
                                           false, false));
    k.poe("SEGURADO", empresa4 ? campo(p, "SEGURADO") + QStringLiteral("( ") + campo(p, "POSTO") + QLatin1Char(')')
                               : campo(p, "SEGURADO"));
    k.poe("A_CPF", campo(p, "A_CPF"));
    k.poe("CARTAO", campo(p, "CARTAO"));
    k.poe("A_VALIDADE", impint::data(valorDe(c, "A_VALIDADE")));
    k.poe("ACOMODACAO", AcomodacaoInterNS(campo(c, "A_TIPO"), parametro("enfermariaparahospitaldia") == QLatin1String("S")));
    const QString tipo = campo(c, "TIPOATEND1").trimmed();
    k.poe("TIPOINT", tipo.isEmpty() || tipo == QLatin1String("0") ? QString() : TipoInternacaoFicha(tipo, true));
    k.poe("FILIACAO", campo(p, "MAE") + QStringLiteral(" e ") + campo(p, "PAI"));
    const bool codigoPac = parametro("ExibirCodPacFicha_Inter") == QLatin1String("S");
    Valor(QStringLiteral("PRONTUARIO_ROTULO"))->enabled = codigoPac;
    Valor(QStringLiteral("CODIGOPAC"))->enabled = codigoPac;
    // The doctor in CodMedico, when there is one, takes precedence over the attendance's MEDRESP.
    const QVariant medico = CodMedico > 0 ? QVariant(CodMedico) : valorDe(c, "MEDRESP");
    // The left join keeps a doctor who has no matching specialty; an inner join would return no
    // row and blank the whole caption.
    const QVariantMap resp = impint::linha(QStringLiteral("SELECT M.A_NOME, E.NOME FROM MEDICOS M LEFT JOIN ESPECIALIDADE E "
                                                          "ON (E.CODESP = M.ESPECIAL) WHERE M.A_MEDICOS = :M"),
                                           {{"M", medico}});
    k.poe("MEDICORESP", resp.isEmpty() ? QString()
                                       : resp.value(QStringLiteral("A_NOME")).toString().trimmed() + QStringLiteral(" - ") +
                                             resp.value(QStringLiteral("NOME")).toString().trimmed());
    const bool relMedico = parametro("CapaInternaocaoRelMedico") == QLatin1String("S");
    k.poe("HISTORIA", relMedico ? QStringLiteral("História:") : QString());
    // Clears the headings' captions and leaves their enabled flags alone, so the space and the
    // texts stay. "História:" is printed next to the first of them instead.
    if (relMedico)
        for (const char* nome : {"HISTORICO_ROTULO", "EVOLUCAO_ROTULO", "DIAGNOSTICOS_ROTULO"})
            k.poe(nome, QString());

    // The name is looked up from the caption and not from the attendance, so code and name agree
    // even when the opener chose the procedure.
    k.poe("PROCEDIMENTO",
          impint::nomeProcedimento(w_CodPrincipal->caption));
    // Called without the paediatric option, so type "9" leaves both the value and its label blank
    // here, while TIPOINT in the body shows "Pediátrico".
    const QString tipoSumario = TipoInternacaoFicha(tipo, false);
    k.poe("TIPOINTERNAMENTO", tipoSumario);
    k.poe("TIPOINT_ROTULO", tipoSumario.isEmpty() ? QString() : QStringLiteral("Tipo de Internamento:"));
    const QString sol = campo(c, "SOLCREMEB").trimmed();
    // The signer is looked up in order: CodMedico, then the requesting doctor by the CRM in
    // SOLCREMEB, then MEDRESP. The queries alias their columns to the same names so that the code
    // below can read them alike. The body's MEDICORESP skips the second step, so the two names on
    // one sheet can differ.
    const QVariantMap signatario =
        CodMedico > 0 ? impint::linha(QStringLiteral("SELECT A_NOME, A_CREMEB, UFCREMEB, A_CPF AS CPF FROM MEDICOS "
                                                     "WHERE A_MEDICOS = :M"),
                                      {{"M", CodMedico}})
        : !sol.isEmpty()
            ? impint::linha(QStringLiteral("SELECT NOME AS A_NOME, CRM AS A_CREMEB, UF AS UFCREMEB, CPF FROM "
                                           "MEDICOSOLICITANTE WHERE CRM = :CRM"),
                            {{"CRM", sol}})
            : impint::linha(QStringLiteral("SELECT A_NOME, A_CREMEB, UFCREMEB, A_CPF AS CPF FROM MEDICOS "
                                           "WHERE A_MEDICOS = :M"),
                            {{"M", valorDe(c, "MEDRESP")}});
    // With team signing the name starts as the word "Assinatura" and the council line is disabled.
    // A signer found below still replaces the word, so it remains only when the lookup returns
    // nothing.
    const bool equipe = parametro("AssinaEquipeMedica") == QLatin1String("S");
    k.poe("NOMEMEDICO", equipe ? QStringLiteral("Assinatura") : QString());
    k.poe("CONSELHO", QString());
    Valor(QStringLiteral("CONSELHO"))->enabled = !equipe;
    // An empty lookup leaves an empty CPF here, which also clears that of a previous print. It has
    // to be stored before render(), where the summary band reads it.
    cpfSignatario_ = signatario.value(QStringLiteral("CPF")).toString();
    if (!signatario.isEmpty()) {
        k.poe("NOMEMEDICO", signatario.value(QStringLiteral("A_NOME")).toString());
        // A_CREMEB "1234" and UFCREMEB "SP" give "CRM: 1234 / SP". The text is written even under
        // team signing, where the disabled label keeps it off the page.
        k.poe("CONSELHO", QStringLiteral("CRM: ") + signatario.value(QStringLiteral("A_CREMEB")).toString() +
                              QStringLiteral(" / ") + signatario.value(QStringLiteral("UFCREMEB")).toString());
    }
    return render();
}
