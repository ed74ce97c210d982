/*
 * Builds and fills a one-attendance discharge notice on A4. The constructor lays out the header,
 * detail, summary and footer, registering value labels in controles_ under names; Prepara later
 * writes text to those names, so a name must be spelled the same in both places. Prepara reads the
 * current rows of the shared Dados->CPS1 and Dados->Paciente, adds what it queries from CPSSUSAIH,
 * MEDICOS and ALTA, and renders. RelAvisoAlta hands out one long-lived instance, so a new Prepara
 * overwrites the content of the previous one.
 */
#include "inpatient/admission/xRelAvisoAlta.h"

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "inpatient/admission/xRegrasBoletim.h"
#include "inpatient/admission/xRelAlta.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Units.h"

TRelAvisoAlta::TRelAvisoAlta()
{
    using report::px;
    title = QStringLiteral("Informe de Alta Hospitalar");
    page.setPaper(report::Paper::A4);
    // contentWidth is already in report units, so largura goes into rectangles as it is, while the
    // layout numbers pass through px.
    const qreal largura = page.contentWidth();
    ControlesFicha& c = controles_;
    // cabecalho_ has no value yet: it is passed for the helper to set, and both Prepara and the
    // destructor rely on it afterwards.
    report::Band* topo = CabecalhoAltaInternacao(*this, c, cabecalho_, QStringLiteral("Informe de Alta Hospitalar"),
                                                 QStringLiteral("Data da Alta:"), QStringLiteral("Hora da Alta:"));
    c.valor(topo, 200, 82, 400, "RECURSOPUBLICO");

    report::Band* d = addBand(report::BandType::Detail, px(240));
    c.rotulo(d, 0, 0, 200, QStringLiteral(" Paciente "));
    c.valor(d, 400, 0, 300, "PRONTUARIO");
    c.rotulo(d, 0, 14, 56, QStringLiteral("Registro:"));
    c.valor(d, 58, 14, 70, "CODIGOPAC");
    c.rotulo(d, 140, 14, 40, QStringLiteral("Nome:"));
    c.valor(d, 182, 14, 300, "A_NOME");
    c.rotulo(d, 490, 14, 34, QStringLiteral("Nasc:"));
    c.valor(d, 526, 14, 70, "NASC");
    c.rotulo(d, 600, 14, 36, QStringLiteral("Idade:"));
    c.valor(d, 638, 14, 40, "IDADE");
    c.rotulo(d, 0, 28, 34, QStringLiteral("Sexo:"));
    c.valor(d, 36, 28, 30, "SEXO");
    c.rotulo(d, 80, 28, 60, QStringLiteral("Segurado:"));
    c.valor(d, 142, 28, 220, "SEGURADO");
    c.rotulo(d, 370, 28, 56, QStringLiteral("Telefone:"));
    c.valor(d, 428, 28, 120, "TELEFONE");
    c.rotulo(d, 0, 42, 56, QStringLiteral("Endereço:"));
    c.valor(d, 58, 42, 480, "ENDERECO");
    c.rotulo(d, 540, 42, 50, QStringLiteral("Natural:"));
    c.valor(d, 592, 42, 110, "NATURALIDADE");
    c.rotulo(d, 0, 58, 200, QStringLiteral(" Documento "));
    c.rotulo(d, 0, 72, 62, QStringLiteral("Matrícula:"));
    c.valor(d, 64, 72, 150, "MATRICULA");
    c.rotulo(d, 220, 72, 96, QStringLiteral("Doc. Identidade:"));
    c.valor(d, 318, 72, 120, "IDENTIDADE");
    c.rotulo(d, 450, 72, 56, QStringLiteral("Trabalho:"));
    c.valor(d, 508, 72, 190, "TRABALHO");
    c.rotulo(d, 0, 88, 200, QStringLiteral(" Convênio "));
    c.rotulo(d, 0, 102, 60, QStringLiteral("Convênio:"));
    c.valor(d, 62, 102, 200, "CONVENIO");
    c.rotulo(d, 270, 102, 140, QStringLiteral("Cód. de Credenciamento:"));
    c.valor(d, 412, 102, 100, "CODCRED");
    c.rotulo(d, 520, 102, 124, QStringLiteral("Tipo de Atendimento:"));
    c.valor(d, 646, 102, 50, "CODIGOPLA");
    c.rotulo(d, 0, 118, 200, QStringLiteral("  Informações da Internação "));
    c.rotulo(d, 0, 132, 110, QStringLiteral("Data da Internação:"));
    c.valor(d, 112, 132, 70, "A_DATAFAT");
    c.rotulo(d, 190, 132, 34, QStringLiteral("Hora:"));
    c.valor(d, 226, 132, 50, "A_HORA");
    // The "AIH:" heading is a value label, not a fixed rotulo, because Prepara blanks it when the
    // stay has no number to show.
    c.valor(d, 280, 132, 30, "AIH_ROTULO")->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    c.valor(d, 312, 132, 120, "AIH");
    c.rotulo(d, 440, 132, 28, QStringLiteral("Ala:"));
    // Kept as a member, like w_Leito, because Prepara passes its caption straight to
    // preencheAvisoAlta instead of going through a name.
    w_Ala = c.valor(d, 470, 132, 230, "w_Ala");
    c.rotulo(d, 0, 146, 40, QStringLiteral("Leito:"));
    w_Leito = c.valor(d, 42, 146, 200, "w_Leito");
    c.rotulo(d, 250, 146, 120, QStringLiteral("Médico Responsável:"));
    c.valor(d, 372, 146, 330, "MEDICO");
    c.rotulo(d, 0, 160, 28, QStringLiteral("CID:"));
    c.valor(d, 30, 160, 50, "A_CID");
    c.valor(d, 82, 160, 600, "CIDDESCR");
    c.rotulo(d, 0, 174, 180, QStringLiteral("Tipo de Movimentação por Alta:"));
    c.valor(d, 182, 174, 160, "TIPOALTA");
    c.rotulo(d, 350, 174, 30, QStringLiteral("Alta"));
    c.valor(d, 382, 174, 320, "MOTIVOTISS");
    // Prepara reads this caption back to look up the text of PROCEDIMENTO beside it, so the code
    // must be in place before that lookup.
    w_CodPrincipal = c.valor(d, 0, 188, 80, "w_CodPrincipal");
    c.valor(d, 82, 188, 600, "PROCEDIMENTO");
    // Gives a long text its own child band, with the heading at the top and a memo 14 units below
    // it. The memo may stretch, so the 32 units are only a starting height. The returned memo is
    // what Prepara fills.
    const auto texto = [&](report::Band* pai, const QString& titulo) {
        report::Band* b = pai->addChild(px(32));
        c.rotulo(b, 0, 0, 300, titulo);
        auto* m = b->add<report::Memo>(QRectF(0, px(14), largura, px(14)));
        m->autoStretch = true;
        return m;
    };
    diagnostico_ = texto(d, QStringLiteral(" Diagnostico da Alta"));
    orientacoes_ = texto(d, QStringLiteral(" Orientações após a Alta Hospitalar  "));
    evolucao_ = texto(d, QStringLiteral(" Evolução de Enfermagem "));
    report::Band* resumo = addBand(report::BandType::Summary, px(50));
    c.valor(resumo, 200, 30, 300, "PACIENTERESP")->caption = QStringLiteral("Paciente ou Responsável");
    rodape_ = new RodapeInternacao(*this, QStringLiteral("RelAvisoAlta"), true);
}

TRelAvisoAlta::~TRelAvisoAlta()
{
    // The header and footer helpers are plain pointers owned by this object; the bands and labels
    // obtained from addBand, valor and rotulo are not deleted here.
    delete cabecalho_;
    delete rodape_;
}

const report::Document& TRelAvisoAlta::Prepara()
{
    using impint::campo;
    using impint::valorDe;
    previewMinimizeButton = false;
    db::DataSet* c = Dados->CPS1;
    db::DataSet* p = Dados->Paciente;
    ControlesFicha& k = controles_;
    // Runs before the individual fields: it receives the header, the footer, the named controls
    // and the ward and bed captions. Nothing else in Prepara sets w_CodPrincipal, which is read
    // further down.
    impint::preencheAvisoAlta(*cabecalho_, *rodape_, k, w_Ala->caption, w_Leito->caption);
    const int codigocps = valorDe(c, "CODIGOCPS").toInt();
    // Street "Rua A", number "10", district "Centro", city "Salvador" and state "BA" give "Rua A,
    // 10, Centro - Salvador/BA". The separators are fixed, so an empty column still leaves its
    // punctuation.
    k.poe("ENDERECO", campo(p, "ENDERECO") + QStringLiteral(", ") + campo(p, "NUMERO") + QStringLiteral(", ") +
                          campo(p, "BAIRRO") + QStringLiteral(" - ") + campo(p, "CIDADE") + QLatin1Char('/') +
                          campo(p, "UF"));
    k.poe("CODIGOPLA", campo(c, "CODIGOPLA"));
    const QVariantMap aih = impint::linha(QStringLiteral("SELECT AIH_NUM_AIH FROM CPSSUSAIH WHERE CODIGOCPS = :C"),
                                          {{"C", codigocps}});
    const QString autoriza = campo(c, "AUTORIZA").trimmed();
    // A CPSSUSAIH row takes precedence, even if its number is blank; only without a row does the
    // trimmed AUTORIZA serve. The heading follows the same test and is empty when there is neither
    // a row nor an authorization.
    const QString numeroAih = !aih.isEmpty() ? aih.value(QStringLiteral("AIH_NUM_AIH")).toString() : autoriza;
    k.poe("AIH_ROTULO", !aih.isEmpty() || !autoriza.isEmpty() ? QStringLiteral("AIH:") : QString());
    k.poe("AIH", numeroAih);
    const QVariantMap m = impint::linha(QStringLiteral("SELECT A_NOME, A_CREMEB, UFCREMEB FROM MEDICOS WHERE A_MEDICOS = :M"),
                                        {{"M", valorDe(c, "MEDRESP")}});
    // Name "ANA", A_CREMEB "1234" and UFCREMEB "BA" give "ANA - CRM:1234/BA". The two suffixes are
    // tested separately, and a doctor who is not found yields an empty text because a missing map
    // key reads as an empty string.
    QString medico = m.value(QStringLiteral("A_NOME")).toString();
    if (!m.value(QStringLiteral("A_CREMEB")).toString().isEmpty())
        medico += QStringLiteral(" - CRM:") + m.value(QStringLiteral("A_CREMEB")).toString();
    if (!m.value(QStringLiteral("UFCREMEB")).toString().isEmpty())
        medico += QLatin1Char('/') + m.value(QStringLiteral("UFCREMEB")).toString();
    k.poe("MEDICO", medico);
    k.poe("TIPOALTA", TextoMotivoAlta(campo(c, "MOTIVO")));
    const QString descricao = impint::descricaoTiss(campo(c, "TIPOALTATISS"));
    // The prefix is added only to a found description, so an unknown or empty code does not print
    // a bare "Motivo: ".
    k.poe("MOTIVOTISS", descricao.isEmpty() ? QString() : QStringLiteral("Motivo: ") + descricao);
    k.poe("PROCEDIMENTO",
          impint::nomeProcedimento(w_CodPrincipal->caption));
    // The attendance may hold several reports: the latest one's texts.
    const QVariantMap alta = impint::linha(QStringLiteral("SELECT FIRST 1 PLANO, CONDICAO, DIAGNOSTICO FROM ALTA "
                                                          "WHERE CODIGOCPS = :C ORDER BY CODIGO DESC"),
                                           {{"C", codigocps}});
    diagnostico_->lines = impint::linhasDoTexto(alta.value(QStringLiteral("DIAGNOSTICO")));
    orientacoes_->lines = impint::linhasDoTexto(alta.value(QStringLiteral("PLANO")));
    // Unlike the two texts above, the nursing evolution comes from the attendance row itself, so
    // it does not depend on an ALTA row.
    evolucao_->lines = impint::linhasDoTexto(valorDe(c, "EVOL_ALTA_ENF"));
    return render();
}

// Creates the report on the first call and returns that same object afterwards; the static pointer
// keeps ownership, so callers must not delete it.
TRelAvisoAlta& RelAvisoAlta()
{
    static std::unique_ptr<TRelAvisoAlta> f;
    if (!f)
        f = std::make_unique<TRelAvisoAlta>();
    return *f;
}
