/*
 * Builds the wording printed on the admission bulletin and on the responsibility term from values
 * the caller has already read. Every function works from its arguments alone, with no database
 * access, and the longer fixed texts sit in function statics handed out by reference. Stored codes
 * become words through small lookups that end in a fallback, either an empty text or a default
 * word. The term is the largest piece: TextoTermoResponsabilidade picks a form, writes its opening
 * and, in the two financial forms, joins on a tail that both share.
 */
#include "inpatient/admission/xRegrasBoletim.h"

#include <QStringList>

// Trims the street and the district in both forms, while `uf` goes in as it came. Empty parts keep
// their separators, so an address with no values at all still gives ", ,  - /".
QString TextoEnderecoBoletim(const EnderecoBoletim& e, bool aparaTudo, bool complemento)
{
    // With number "10 " and city "Salvador ", true gives "Rua A, 10, Centro - Salvador/BA" and
    // false gives "Rua A, 10 , Centro - Salvador /BA".
    const auto a = [aparaTudo](const QString& s) { return aparaTudo ? s.trimmed() : s; };
    QString t = e.endereco.trimmed() + QStringLiteral(", ") + a(e.numero) + QStringLiteral(", ") + e.bairro.trimmed() +
                QStringLiteral(" - ") + a(e.cidade) + QLatin1Char('/') + e.uf;
    // The trimmed copy only decides whether there is a complement, so one made of blanks adds
    // nothing; the text itself is appended with its own spaces.
    if (complemento && !e.complemento.trimmed().isEmpty())
        t += QStringLiteral(" Complemento:") + e.complemento;
    return t;
}

// Compares the code exactly as it came, unlike the lookups below that trim theirs, so "6 " with a
// trailing blank gives an empty text.
QString TipoInternamentoBoletim(const QString& tipo)
{
    if (tipo == QLatin1String("6"))
        return QStringLiteral("Clinico");
    if (tipo == QLatin1String("7"))
        return QStringLiteral("Cirurgico");
    if (tipo == QLatin1String("8"))
        return QStringLiteral("Obsetetrico");
    return {};
}

QString AcomodacaoTermo(const QString& tipo)
{
    // Trimming comes first because the comparisons are exact: " 2 " gives "Apartamento", where
    // untrimmed it would fall through to "Enfermaria".
    const QString t = tipo.trimmed();
    if (t == QLatin1String("2"))
        return QStringLiteral("Apartamento");
    if (t == QLatin1String("3"))
        return QStringLiteral("U.T.I.");
    return QStringLiteral("Enfermaria");
}

QString RacaCorTermo(const QString& cor)
{
    // Digits and letters are accepted side by side, and their words can differ in gender: "3"
    // gives "PARDA", "P" gives "PARDO". The words pass through fromLatin1, so a new entry should
    // stay plain ASCII to come out right whatever the encoding of the source.
    static const char* const cores[][2] = {{"1", "BRANCA"}, {"2", "PRETA"}, {"3", "PARDA"},  {"4", "AMARELA"},
                                           {"5", "INDIGENA"}, {"P", "PARDO"}, {"B", "BRANCO"}, {"N", "PRETA"}};
    for (const auto& c : cores)
        if (cor.trimmed() == QLatin1String(c[0]))
            return QString::fromLatin1(c[1]);
    return {};
}

QString TituloTermo(const QString& codigopla)
{
    return codigopla.trimmed() == QLatin1String("2") ? QStringLiteral("TERMO DE RESPONSABILIDADE DA EMERGÊNCIA")
                                                     : QStringLiteral("TERMO DE RESPONSABILIDADE DE INTERNAMENTO");
}

// The name and the council line are chosen separately, each by its own order of preference. With
// `nomemedico` filled and `crmmedico` empty, the name is the opener's while the council line comes
// from the requester or from the row read.
LinhasProfissional LinhasProfissionalBoletim(const ProfissionalBoletim& p)
{
    LinhasProfissional l;
    l.nome = !p.nomemedico.isEmpty() ? p.nomemedico : (p.achou ? p.nome : QString());
    // The order of the tests is the precedence: the opener's number, then the attendance's
    // requester, then the row read. A requester therefore hides the row's number even when `achou`
    // is true. The last branch leaves a caption without numbers.
    if (!p.crmmedico.isEmpty())
        l.conselho = QStringLiteral("CRM: ") + p.crmmedico + QStringLiteral(" / ") + p.ufcrmmedico;
    else if (p.temSolicitante)
        l.conselho = QStringLiteral("CRM: ") + p.solcremeb + QLatin1Char('/') + p.ufcremebsol;
    else if (p.achou)
        l.conselho = QStringLiteral("CRM: ") + p.cremeb + QStringLiteral(" / ") + p.ufcremeb;
    else
        l.conselho = QStringLiteral("Cremeb/UF");
    // Runs last so that it replaces whatever was chosen above, leaving bare captions with no name
    // or number.
    if (p.remove) {
        l.nome = QStringLiteral("Assinatura do Médico");
        l.conselho = QStringLiteral("CRM:");
    }
    return l;
}

namespace {
namespace WS_UNIDADE {

// Starts with the date because both callers end their own part with ", na data ". From there to
// the end the wording is the same for the two financial forms, so a change here alters both.
// Values go in untrimmed, and an empty one leaves a gap in the sentence.
QString continuacaoTermo(const DadosTermo& d)
{
    return d.dataAtendimento + QStringLiteral(" portador do R.G. n. ") + d.identidadePac + QStringLiteral(" e C.P.F.") +
           d.cpfPac + QStringLiteral(", e/ou recem-nascido,(em caso de parturiente). Eu, ") + d.responsavel +
           QStringLiteral(" responsabilizo-me pelo internamento em categoria PARTICULAR, caso não providencie ou não "
                          "revalide no prazo de 01 (um)dia útil, ") +
           QStringLiteral(" a AUTORIZACAO DE INTERNACAO, através do convenio: ") + d.convenio +
           QStringLiteral(" ou por qualquer motivo não cobertas, ") + QStringLiteral("ocupando o leito ") + d.leito +
           QStringLiteral(", tipo ") + d.ala +
           QStringLiteral(" Ciente das despesas não cobertas pelo  convenio supramencionado, efetuarei o deposito ou "
                          "pagamento a elas ") +
           QStringLiteral("relativo,quando elas me forem  apresentadas  pelo ") + d.razaoSocial +
           QStringLiteral(", a favor do qual assino o presente termo.") + QStringLiteral("\n\n") +
           QStringLiteral("Declaro ainda que:") + QStringLiteral("\n\n") +
           QStringLiteral("I- Assumo responsabilidade,independentemente de novo termo,por todas as despesas a que der "
                          "causa o Paciente acima, ainda que ") +
           QStringLiteral("resultantes das internações, ou em caso de moléstias diferentes,desde que sejam efetuadas "
                          "durante o presente internamento.") +
           QLatin1Char('\n') +
           QStringLiteral("II-Responsabilizo-me por possíveis danos causados a pecas e aparelhos  do hospital, "
                          "instalados no apartamento onde estiver ") +
           QStringLiteral("internado o paciente, cuja recuperação ou indenização deverão ser efetuados quando do "
                          "pagamento da conta das ") +
           QStringLiteral("despesas aqui garantidas por Termo. ") + QLatin1Char('\n') +
           QStringLiteral("III - As despesas não pagas na ocasião da ALTA HOSPITALAR,ou  da  apresentação da conta "
                          "pelo Hospital,será ") +
           QStringLiteral("acrescidas de juros de mora e correção  monetária, ocorrida no período, obedecidos os "
                          "indicadores oficiais.") +
           QLatin1Char('\n') +
           QStringLiteral("IV - Concordo em que seja atribuída competência exclusiva ao foro da cidade de ") +
           d.cidadeEmpresa +
           QStringLiteral(", para decidir qualquer demanda que tenha como objeto o presente Termo e seu conteúdo, "
                          "ainda que o pagamento seja ") +
           QStringLiteral("efetuado com cheque emitido para compensação em outra praça.") + QLatin1Char('\n') +
           QStringLiteral("V - O Hospital não se responsabiliza por exames externos trazidos pelo paciente. No caso "
                          "de alta o paciente deverá ") +
           QStringLiteral("levar seus exames, caso os mesmos fiquem no Hospital, o responsável legal e/ou paciente "
                          "poderá resgatá-lo em até 5 ") +
           QStringLiteral("(cinco) dias úteis, sendo que, ultrapassando esse prazo o Hospital não se responsabiliza "
                          "pela guarda do mesmo.");
}

// Ends with a space so that the patient's name can follow directly. Only the standard form uses
// it; the short form carries its own copy beginning with "Eu declaro", so a change of wording has
// to be made in both places.
const QString& declaracaoFinanceira()
{
    static const QString t = QStringLiteral(
        "DECLARO, para todos os efeitos, que assumo plena e  total responsabilidade, na  condição de pagador "
        "solidário e ou principal dos depósitos prévios exigidos e despesas  de  internação e tratamento médicos "
        "hospitalares, inclusive serviços e medicamentos prestados por terceiros e necessários ao tratamento do(a) "
        "paciente ");
    return t;
}

}  // namespace WS_UNIDADE
}  // namespace

QString TextoTermoResponsabilidade(VarianteTermo variante, const DadosTermo& d)
{
    namespace x = WS_UNIDADE;
    // With no default label, a compiler that checks enum switches can point out a new form left
    // without a case.
    switch (variante) {
    case VarianteTermo::ZEV:
        // This form uses nothing from `d`. The entries holding a single space become the blank
        // lines around the two declarations once joined with line breaks.
        return QStringList{
            QStringLiteral(" "), QStringLiteral(" "),
            QStringLiteral(
                "Declaro consentir em ser submetido(a)a quaisquer intervenções cirúrgica, amputações, exames, "
                "biópsias, anestesias, transfusões,e demais terapêuticas que forem necessárias ou prudentes para o "
                "meu tratamento, isentando essa instituição, os médicos e demaisprofissionais de quaisquer "
                "responsabilidades pelos resultados advindos."),
            QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
            QStringLiteral("RESPONSÁVEL PELO PACIENTE"),
            QStringLiteral(" "), QStringLiteral(" "),
            QStringLiteral(
                "Declaro ser responsável pelo paciente corretamente acima identificado, e que estou ciente da "
                "autorização acima e do regulamentodessa instituição, bem como estou de acordo e ciente que,caso "
                "exista agravamento do quadro clínico o paciente, a critério médico,poderá ser transferido para "
                "outra unidade hospitalar.Sendo-me oportunamente avisado.")}
            .join(QLatin1Char('\n'));
    case VarianteTermo::FinanceiroCurto:
        // Opens without identifying the signer; the name of the responsible person first appears
        // inside the shared tail, after "Eu, ".
        return QStringLiteral("Eu declaro, para todos os efeitos, que assumo plena e  total responsabilidade, na  "
                              "condição de pagador solidário e ou principal dos depósitos prévios exigidos e "
                              "despesas  de  internação e tratamento médicos hospitalares, inclusive serviços e "
                              "medicamentos prestados por terceiros e necessários ao tratamento do(a) paciente ") +
               d.paciente + QStringLiteral(" internado(a) por ordem médica no ") + d.razaoSocial +
               QStringLiteral(", na data ") + x::continuacaoTermo(d);
    // Leaves the switch for the return below, which also ends the function for a value outside the
    // enumerators.
    case VarianteTermo::Padrao:
        break;
    }
    // The runs of 20 and 8 spaces are gaps left after "Firma" and "Fone: ", since no field of
    // DadosTermo holds a professional address or telephone.
    return QStringLiteral("Eu, infra assinado ") + d.responsavel + QStringLiteral(",  titular e portador(a) do R.G. n. ") +
           d.identidadeResp + QStringLiteral(" e CPF n. ") + d.cpfResp +
           QStringLiteral(", residente e domiciliado(a) a ") + d.enderecoResp + QStringLiteral(", bairro ") +
           d.bairroResp + QStringLiteral(" em ") + d.cidadeResp + QLatin1Char('/') + d.ufResp +
           QStringLiteral(" fone: ") + d.telefoneResp + QStringLiteral(", com endereço profissional a Firma") +
           QString(20, QLatin1Char(' ')) + QStringLiteral(", Fone: ") + QString(8, QLatin1Char(' ')) +
           x::declaracaoFinanceira() + d.paciente + QStringLiteral(" internado(a) por ordem médica no ") +
           d.razaoSocial + QStringLiteral(", na data ") + x::continuacaoTermo(d);
}

const QStringList& TextoAutorizacaoBoletim()
{
    // The line breaks are part of the text: "Hospi-" at the end of the fourth line continues as
    // "tal" on the fifth, so rewording one line means checking its neighbours. The null QString is
    // the blank line between the two paragraphs. The list is built on the first call and the
    // reference stays valid afterwards.
    static const QStringList linhas = {
        QStringLiteral("Pelo presente autorizo a internação do paciente acima qualificado, que em"),
        QStringLiteral("condição de fazê-lo, dá o seu acordo, para a realização de  procedimentos"),
        QStringLiteral("diagnósticos e terapêuticos (clínicos e cirúrgicos e/ou obstétrico),  que"),
        QStringLiteral("se fizeram necessários, tudo de conformidade com o regulamento do  Hospi-"),
        QStringLiteral("tal que declaro conhecer e obedecer ao qual passo a aderir sem restrições"),
        QString(),
        QStringLiteral("Declaro sob as penas da  lei,  serem  verdadeiras  as  informações  supra "),
        QStringLiteral("prestadas neste  documento."),
    };
    return linhas;
}
