/*
 * Builds and fills an emergency attendance sheet in two forms, chosen for good by the
 * constructor's ns flag: the bundle's sheet has fewer fields and labels, and its footer registers
 * signatures. The constructor creates the header, patient fields, clinical sections, outcome
 * boxes, signature and footer. Preenche then rewrites them for each attendance, resizing or hiding
 * sections that have no text. It also leaves the professional's CPF in cpfMedico_, which the
 * footer reads later, while the pages are being rendered.
 */
#include "printing/sheets/xFicha_CPSMed_TUPAa.h"

#include <QDateTime>
#include <QRegularExpression>

#include "data/cadastros/xRegrasCadastros.h"
#include "data/xDados.h"
#include "printing/sheets/xFicha_CPSDRAZ.h"
#include "printing/sheets/xGradeFicha.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/RichText.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

struct CampoTUPAa {
    // Position, then the widths of caption and value, in design pixels.
    qreal x, y, wl, wv;
    const char* legenda;
    // The key under which Preenche later finds the field.
    const char* nome;
    bool ns;   // also on the bundle's sheet
};

// A null moment prints as nothing, so a step that has not started leaves its place blank.
QString momentoTUPAa(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd/MM/yy hh:mm"));
}

// The section's text is set in any case and only the band is switched. The switch is assigned both
// ways, so a section hidden in one print returns in the next. Text made of blanks counts as empty.
void secaoTUPAa(SecaoFicha& s, const DadosFicha& d, const char* coluna, bool ocultaVazia)
{
    PoeTextoSecaoFicha(s, d.conteudoCps(coluna));
    s.banda->enabled = !(ocultaVazia && d.textoCps(coluna).trimmed().isEmpty());
}

}  // namespace WS_UNIDADE
}  // namespace

TFicha_CPSMed_TUPAa::TFicha_CPSMed_TUPAa(bool ns_) : ns(ns_)
{
    namespace x = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("Ficha de Atendimento");
    const qreal w = PaginaA4Ficha();
    cabecalho = CriaCabecalhoFicha(*this, title, true);
    report::Band* corpo = addBand(report::BandType::Title, px(120));
    corpo->name = QStringLiteral("Corpo");
    CaixaFicha(corpo, 0, 0, w, 116, QStringLiteral(" Paciente "));
    const qreal m = w / 2 + 10;
    // Positions are fixed, so a row left out of the bundle's sheet leaves its place empty and
    // moves nothing else. The "Nome:" caption belongs to the patient code, which ends at 6 + 35 +
    // 50 = 91; the name itself follows at 92 with no caption.
    const x::CampoTUPAa linhas[] = {
        {6, 14, 35, 50, "Nome:", "CODIGOPAC", true},          {92, 14, 0, 260, "", "NOME", true},
        {m, 14, 65, 200, "Nome Social:", "SOCIAL", false},     {6, 28, 62, 280, "Responsável:", "SEGURADO", true},
        {m, 28, 35, 40, "Idade:", "IDADE", true},              {m + 90, 28, 30, 70, "Nasc:", "NASC", true},
        {m + 200, 28, 30, 60, "Sexo:", "SEXO", false},         {6, 42, 30, 300, "Mãe:", "MAE", true},
        {m, 42, 50, 100, "Telefone:", "TELEFONE", false},      {m + 160, 42, 42, 100, "Celular:", "CELULAR", false},
        {6, 56, 52, 300, "Endereço:", "ENDERECO", true},       {m, 56, 30, 80, "CEP:", "CEP", false},
        {m + 120, 56, 42, 150, "Natural:", "NATURALIDADE", false}, {6, 70, 55, 150, "Mat/CNS:", "MATCNS", true},
        {m, 70, 85, 140, "Doc. Identidade:", "IDENTIDADE", false}, {6, 84, 35, 150, "Guia:", "GUIA", true},
        {m, 84, 62, 140, "Etnia e Cor:", "ETNIA", false},      {6, 98, 70, 200, "Especialidade:", "ESPECIALIDADE", true},
        {m, 98, 30, 80, "CID:", "A_CID", true},                {m + 120, 98, 55, 150, "Recepção:", "RECEPCAO", false},
    };
    for (const auto& l : linhas)
        if (l.ns || !ns)
            campos.campo(corpo, l.x, l.y, l.wl, l.wv, QString::fromUtf8(l.legenda), QString::fromLatin1(l.nome),
                         QLatin1String(l.nome) == QLatin1String("NOME"));

    risco = CriaSecaoFicha(corpo, QStringLiteral("CLASSIFICAÇÃO DE RISCO"), w, false);
    // Room for three rows: the heading with the colour at 0, the start time at 18 and the vital
    // signs at 34.
    risco.banda->height = px(52);
    cor = TextoFicha(risco.banda, w - 120, 0, 120, QString(), 11, report::Bold);
    cor->name = QStringLiteral("Cor");
    // The bundle's sheet has no such label, so Preenche tests the pointer before writing to it.
    // The same holds for inicioAtendimento below.
    if (!ns) {
        TextoFicha(risco.banda, 0, 18, 110, QStringLiteral("Inicio Classificação:"));
        inicioClassificacao = TextoFicha(risco.banda, 110, 18, 120, QString());
        inicioClassificacao->name = QStringLiteral("InicioClassificacao");
    }
    vitais = TextoFicha(risco.banda, 0, 34, w, QString());
    vitais->name = QStringLiteral("Vitais");
    // The triage text has a band of its own below the vital signs, because its memo stretches with
    // the number of lines.
    report::Band* triagem = risco.banda->addChild(px(16));
    xToLife = triagem->add<report::Memo>(QRectF(0, 0, px(w), px(14)));
    xToLife->name = QStringLiteral("TOLIFE");
    xToLife->autoStretch = true;
    // A fixed-pitch font keeps text aligned with spaces in its columns.
    xToLife->font = report::font(QStringLiteral("Courier New"), 7);
    queixa = CriaSecaoFicha(corpo, QStringLiteral("QUEIXAS DO PACIENTE"), w);
    if (!ns) {
        TextoFicha(queixa.banda, 0, 2, 100, QStringLiteral("Inicio Atendimento:"));
        inicioAtendimento = TextoFicha(queixa.banda, 100, 2, 120, QString());
        inicioAtendimento->name = QStringLiteral("InicioAtendimento");
    }
    exame = CriaSecaoFicha(corpo, QStringLiteral("EXAME FÍSICO/EXAME COMPLEMENTAR"), w);
    tratamento = CriaSecaoFicha(corpo, QStringLiteral("TRATAMENTO / OBSERVAÇÃO"), w);
    report::Band* pedidos = corpo->addChild(px(18));
    qrmExCompl = pedidos->add<report::Memo>(QRectF(0, px(2), px(w), px(14)));
    qrmExCompl->name = QStringLiteral("qrmExCompl");
    qrmExCompl->autoStretch = true;
    diagnostico = CriaSecaoFicha(corpo, QStringLiteral("CONCLUSÃO DIAGNOSTICA"), w);
    solicitados = CriaSecaoFicha(corpo, QStringLiteral("EXAMES SOLICITADOS"), w);

    conclusao = addBand(report::BandType::Summary, px(22));
    conclusao->name = QStringLiteral("Conclusao");
    GradeFicha g;
    QStringList caixas = {QStringLiteral("Transferência"), QStringLiteral("Alta"), QStringLiteral("Óbito")};
    // The step between boxes stays a quarter of the width, so with three boxes the last quarter is
    // left blank.
    if (!ns)
        caixas << QStringLiteral("Evasão");
    for (int i = 0; i < caixas.size(); ++i) {
        g.opcao(conclusao, i * (w / 4), 4, 80, caixas.at(i));
        TextoFicha(conclusao, i * (w / 4), 4 + 14, w / 4, QStringLiteral("__/__/____  __:__"));
    }
    // The 22 given at creation covers just the boxes; the date and time blanks start at 18 and
    // need this height.
    conclusao->height = px(40);
    assinatura = CriaAssinaturaFicha(*this, true);
    rodape = CriaRodapeFicha(*this, ns ? QStringLiteral("Mod. Emergência NS") : QStringLiteral("Mod. Emergência"));
    // The bundle's sheet: one signature row of the electronic record per printed page.
    if (ns)
        rodape.banda->beforePrint = [this](report::Band&, bool&) {
            // The counting pass also goes through the bands, and without this test it would
            // register signatures for pages that are not being output. Signing further needs the
            // data module, its ProntuarioDigitalNS setting and a CPF.
            if (counting() || !Dados || !Dados->ProntuarioDigitalNS || cpfMedico_.trimmed().isEmpty())
                return;
            // codigocps and the CPF are read when the page prints, not when the handler is made,
            // so a kept sheet signs for the attendance last filled.
            Dados->AssinaProntuario(codigocps, cpfMedico_.trimmed(), pageNumber(), kRelatorioTUPAaNS);
        };
}

void TFicha_CPSMed_TUPAa::Preenche(const DadosFicha& d)
{
    namespace x = WS_UNIDADE;
    using report::px;
    // The heading of the company that bills the plan (the bundle's sheet keeps the current one).
    DadosFicha cab = d;
    // A plan whose EMPRESA is blank or not a number converts to 0 and keeps the current company.
    if (!ns && d.conv("EMPRESA").toInt() > 0)
        cab.empresa = EmpresaFicha(d.conv("EMPRESA").toInt());
    PreencheCabecalhoFicha(cabecalho, cab, true);
    cabecalho.saida->caption = DataSaidaFicha(d);
    cabecalho.horaSaida->caption = HoraSaidaFicha(d);

    campos.preenchePaciente(d);
    campos.poe(QStringLiteral("NOME"), ns ? d.cps("A_NOME") : d.cps("NOMEREAL"));
    campos.poe(QStringLiteral("SOCIAL"), d.pac("APELIDO"));
    campos.poe(QStringLiteral("IDADE"), IdadeAnosFicha(d, false));
    QString endereco = d.pac("ENDERECO").trimmed();
    // The number joins the street only when there is one; otherwise the district follows the
    // street directly, with no empty place between commas.
    if (!d.pac("NUMERO").trimmed().isEmpty())
        endereco += QStringLiteral(", ") + d.pac("NUMERO").trimmed();
    endereco += QStringLiteral(", ") + d.pac("BAIRRO") + QStringLiteral(" - ") + d.pac("CIDADE") + QStringLiteral("/") + d.pac("UF");
    campos.poe(QStringLiteral("ENDERECO"), endereco);
    campos.poe(QStringLiteral("ETNIA"), RacaCorPaciente(d.pac("COR")));
    campos.poe(QStringLiteral("ESPECIALIDADE"), NomeEspecialidadeFicha(d.cps("ESPECIALIDADE")));
    campos.poe(QStringLiteral("A_CID"), d.cps("A_CID"));
    campos.poe(QStringLiteral("RECEPCAO"), UsuarioFicha(d.atendimento.value(QStringLiteral("CODIGO"))));

    cor->caption = CorRiscoFicha(d.cps("GRAVIDADE"));
    // The start of the classification is read from CPSOBS by the sheet's codigocps; without a row
    // the value is null and the label is cleared.
    if (inicioClassificacao)
        inicioClassificacao->caption = x::momentoTUPAa(
            LinhaFicha(QStringLiteral("SELECT DATAUSER1 FROM CPSOBS WHERE CODIGOCPS = :CODIGOCPS"),
                       {{QStringLiteral("CODIGOCPS"), codigocps}})
                .value(QStringLiteral("DATAUSER1")));
    if (inicioAtendimento)
        inicioAtendimento->caption = x::momentoTUPAa(d.atendimento.value(QStringLiteral("DATAHORAMED1")));
    // The seven values go in through one arg call, so a percent sign followed by a digit inside a
    // value is not taken for another placeholder. A weight of "70.5" prints as "70,5".
    vitais->caption = QStringLiteral("Temp: %1   PA: %2   FC: %3   FR: %4   SPO2: %5   Peso: %6   HGT: %7")
                          .arg(d.cps("TA2"), d.cps("PA"), d.cps("FC"), d.cps("FR"), d.cps("SPO2"),
                               d.cps("PESO").replace(QLatin1Char('.'), QLatin1Char(',')), d.cps("HGT"));
    const QString tolife = d.textoCps("TOLIFE");
    // The pair \r\n comes first in the pattern so that it counts as one break: "a\r\nb" gives two
    // lines, not three. Empty text is handled apart because splitting it would yield one empty
    // line.
    xToLife->lines = tolife.isEmpty() ? QStringList() : tolife.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));

    PoeTextoSecaoFicha(queixa, d.conteudoCps("ATENDIMENTO"));
    // Hiding empty sections applies outside the bundle and to the four sections below; the
    // complaints section stays even when blank.
    const bool oculta = !ns && SimFicha("Ocultarnaodigitados");
    x::secaoTUPAa(exame, d, "EXAME", oculta);
    x::secaoTUPAa(diagnostico, d, "DIAGNOSTICO", oculta);
    x::secaoTUPAa(solicitados, d, "RESULTADO", oculta);
    x::secaoTUPAa(tratamento, d, "TRATAMENTO", oculta);
    // The treatment prints in its band of 66 or takes no room.
    const bool comTratamento = !d.textoCps("TRATAMENTO").trimmed().isEmpty();
    // This works apart from Ocultarnaodigitados: without treatment the band shrinks to 0 even when
    // hiding is off. The 66 must be set again each time, since an earlier print may have left 0.
    tratamento.banda->height = comTratamento ? px(66) : 0;
    qrmExCompl->lines = ExamesSolicitadosFicha(codigocps);

    // The signature: the responsible professional with the council line where the
    // installation prints it; elsewhere the plain "Assinatura Médica".
    const QString diretor = ParametroFicha("TextoRodapeFCPSM2").trimmed();
    assinatura.diretor->caption = diretor.isEmpty() ? QStringLiteral("Diretor Médico") : diretor;
    const ProfissionalFicha p = LeProfissionalFicha(d.atendimento.value(QStringLiteral("MEDRESP")));
    // Cleared when no professional is found, so the footer cannot sign with the CPF of the
    // attendance printed before.
    cpfMedico_ = p.encontrado ? LinhaFicha(QStringLiteral("SELECT A_CPF FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"),
                                           {{QStringLiteral("A_MEDICOS"), p.codigo}})
                                    .value(QStringLiteral("A_CPF"))
                                    .toString()
                              : QString();
    // The bundle's sheet takes the other branch whatever the parameter says.
    if (!ns && !SimFicha("InstFicha_CPSMed_TUPAa")) {
        // Filling with an empty professional removes the previous one's data; the fixed caption
        // has to be written after it.
        PreencheAssinaturaFicha(assinatura, ProfissionalFicha{}, QString());
        assinatura.w_Medico->caption = QStringLiteral("Assinatura Médica");
        assinatura.w_Cremeb->enabled = false;
    } else {
        // An earlier print may have taken the other branch and switched the council line off.
        assinatura.w_Cremeb->enabled = true;
        PreencheAssinaturaFicha(assinatura, p, ConselhoFicha(p, true, ns ? QStringLiteral(":") : QStringLiteral(": ")));
        // A professional without a council type gets the line composed by the other form of
        // ConselhoFicha, written over the one just filled in.
        if (p.encontrado && p.tipoconselho.trimmed().isEmpty())
            assinatura.w_Cremeb->caption = ConselhoFicha(p, false);
    }
    rodape.atendente->caption = AtendenteDoAtendimentoFicha(d);
}
