/*
 * Lays out, fills and prints the front and back of an attendance sheet in two variants chosen by
 * `pareada`. Each constructor builds its bands once and keeps pointers to the controls; each
 * Preenche rewrites them for the attendance whose code was set beforehand. TFichasUPA drives both:
 * it sets the code on a front and its back, prepares the front first, then joins the two in a
 * composite report that is printed or previewed. Since the sheets are reused between attendances,
 * whatever one filling hides or clears has to be set again by the next.
 */
#include "consultation/fichas/xFicha_CPSMed_UPA.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "consultation/fichas/xResumoRiscoUPA.h"
#include "data/xDados.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {


// One row of a field table, with positions in px units. `legenda` is read as UTF-8 because it
// carries accents; `nome` is the plain key under which Preenche later finds the field.
struct LinhaCampoUPA {
    qreal x, y, wl, wv;
    const char* legenda;
    const char* nome;
};

// Adds a whole table of fields to one band, so the front and the back can each describe their
// patient box as data. NOME and ESPECIALIDADE are the two keys that pass true as the last argument
// of campo.
void camposUPA(CamposFicha& campos, report::Band* b, std::initializer_list<LinhaCampoUPA> linhas)
{
    for (const LinhaCampoUPA& l : linhas)
        campos.campo(b, l.x, l.y, l.wl, l.wv, QString::fromUtf8(l.legenda), QString::fromLatin1(l.nome),
                     QLatin1String(l.nome) == QLatin1String("NOME") || QLatin1String(l.nome) == QLatin1String("ESPECIALIDADE"));
}

// The signature of the fronts and backs: the professional with the council line, or the
// plain "Assinatura Médica" where the installation signs without a name.
void assinaturaUPA(AssinaturaFicha& a, const DadosFicha& d, bool semNome)
{
    const QString diretor = ParametroFicha("TextoRodapeFCPSM2").trimmed();
    // Checked because not every signature block need have a director label. A blank parameter
    // falls back to the fixed caption.
    if (a.diretor)
        a.diretor->caption = diretor.isEmpty() ? QStringLiteral("Diretor Médico") : diretor;
    // The empty professional is filled in first and the generic caption is written afterwards, so
    // the caption is what remains on the name label. The council line is switched off because
    // there is nobody to identify.
    if (semNome) {
        PreencheAssinaturaFicha(a, ProfissionalFicha{}, QString());
        a.w_Medico->caption = QStringLiteral("Assinatura Médica");
        a.w_Cremeb->enabled = false;
        return;
    }
    // Undoes the hiding done by the nameless branch, which would otherwise persist when the same
    // sheet is filled again.
    a.w_Cremeb->enabled = true;
    const ProfissionalFicha p = LeProfissionalFicha(d.atendimento.value(QStringLiteral("MEDRESP")));
    PreencheAssinaturaFicha(a, p, ConselhoFicha(p, false));
}

}  // namespace WS_UNIDADE
}  // namespace

QString NomeExibidoUPA(const DadosFicha& d)
{
    // A social name made only of spaces counts as absent, so the attendance's name is used.
    const QString social = d.pac("APELIDO").trimmed();
    return social.isEmpty() ? d.cps("A_NOME") : social;
}

QStringList PedidosVersoUPA(int codigocps)
{
    QStringList r;
    // The left join keeps a request whose service is not registered. The typed PROCEDIMENTO wins,
    // and the service's name is used when it is blank: a row with "  " and the service "RX TORAX"
    // is listed as "RX TORAX".
    for (const QVariantMap& l : LinhasFicha(QStringLiteral("SELECT CPS6.PROCEDIMENTO, SERVICOS.A_NOME FROM CPS6 "
                                                           "LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPS6.CODIGOSERV) "
                                                           "WHERE CPS6.CODIGOCPS6 = :CODIGOCPS ORDER BY CPS6.SEQUENCIA"),
                                            {{QStringLiteral("CODIGOCPS"), codigocps}})) {
        const QString procedimento = l.value(QStringLiteral("PROCEDIMENTO")).toString();
        r << (procedimento.trimmed().isEmpty() ? l.value(QStringLiteral("A_NOME")).toString() : procedimento);
    }
    // Appended after the first list, not merged with it: a service present in both tables appears
    // twice. A row with no matching service still takes a line, an empty one.
    for (const QVariantMap& l : LinhasFicha(QStringLiteral("SELECT SERVICOS.A_NOME FROM NOTAMED3 "
                                                           "LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = NOTAMED3.CODIGOSERV) "
                                                           "WHERE NOTAMED3.CODIGOCPS = :CODIGOCPS ORDER BY NOTAMED3.CODIGOAMB"),
                                            {{QStringLiteral("CODIGOCPS"), codigocps}}))
        r << l.value(QStringLiteral("A_NOME")).toString();
    return r;
}

// `pareada` is fixed at construction because it changes the layout itself, not just the texts:
// title, vital-sign line and the position of the risk text all depend on it.
TFicha_CPSMed_UPA::TFicha_CPSMed_UPA(bool pareada_) : pareada(pareada_)
{
    namespace x = WS_UNIDADE;
    using report::px;
    title = pareada ? QStringLiteral("Ficha de Atendimento") : QStringLiteral("Ficha de Atendimento Ambulatorial");
    page.setPaper(report::Paper::A4);
    const qreal w = page.contentWidth() / px(1);
    cabecalho = CriaCabecalhoFicha(*this, title, true);
    report::Band* corpo = addBand(report::BandType::Title, px(120));
    corpo->name = QStringLiteral("Corpo");
    CaixaFicha(corpo, 0, 0, w, 116, QStringLiteral(" Paciente "));
    // Left edge of the right-hand column: the middle of the page plus a gap of 10, so the field
    // tables follow the paper width.
    const qreal m = w / 2 + 10;
    x::camposUPA(campos, corpo,
                 {{6, 14, 35, 50, "Nome:", "CODIGOPAC"},          {92, 14, 0, 260, "", "NOME"},
                  {m, 14, 70, 200, "Especialidade:", "ESPECIALIDADE"}, {6, 28, 62, 280, "Responsável:", "SEGURADO"},
                  {m, 28, 35, 40, "Idade:", "IDADE"},               {m + 90, 28, 30, 70, "Nasc:", "NASC"},
                  {6, 42, 30, 300, "Mãe:", "MAE"},                  {m, 42, 50, 100, "Telefone:", "TELEFONE"},
                  {m + 160, 42, 42, 100, "Celular:", "CELULAR"},    {6, 56, 52, 300, "Endereço:", "ENDERECO"},
                  {m, 56, 30, 80, "CEP:", "CEP"},                   {m + 120, 56, 42, 150, "Natural:", "NATURALIDADE"},
                  {6, 70, 55, 150, "Mat/CNS:", "MATCNS"},          {m, 70, 85, 140, "Doc. Identidade:", "IDENTIDADE"},
                  {6, 84, 35, 150, "Guia:", "GUIA"},               {m, 84, 65, 150, "Autorização:", "AUTORIZA"},
                  {6, 98, 50, 200, "Trabalho:", "TRABALHO"},       {m, 98, 110, 100, "Validade da Carteira:", "VALIDADE"}});

    risco = CriaSecaoFicha(corpo, QStringLiteral("CLASSIFICAÇÃO DE RISCO"), w, false);
    cor = risco.banda->addLabel(QRectF(px(w - 120), 0, px(120), px(18)), QString());
    cor->name = QStringLiteral("Cor");
    cor->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    // `vitais` stays null on the first pair's front, and Preenche tests the pointer before
    // writing. The line occupies 18 to 32 px, which is why the memo below starts at 34 here and at
    // 18 without it.
    if (pareada) {
        vitais = risco.banda->addLabel(QRectF(0, px(18), px(w), px(14)), QString());
        vitais->name = QStringLiteral("Vitais");
    }
    xToLife = risco.banda->add<report::Memo>(QRectF(0, px(pareada ? 34 : 18), px(w), px(14)));
    xToLife->name = QStringLiteral("TOLIFE");
    xToLife->autoStretch = true;
    // Lines are kept as they are split in Preenche, without wrapping, and the fixed-pitch font
    // below keeps characters aligned in columns from one line to the next.
    xToLife->wordWrap = false;
    xToLife->font = report::font(QStringLiteral("Courier New"), 7);
    queixa = CriaSecaoFicha(corpo, QStringLiteral("QUEIXAS DO PACIENTE"), w);
    // An alias of the section's own caption label, not a second control.
    w_Queixa = queixa.legenda;
    exame = CriaSecaoFicha(corpo, QStringLiteral("EXAME FÍSICO/EXAME COMPLEMENTAR"), w);
    evolucao = CriaSecaoFicha(corpo, QStringLiteral("EVOLUÇÃO MÉDICA"), w);
    report::Band* pedidos = corpo->addChild(px(18));
    qrmExCompl = pedidos->add<report::Memo>(QRectF(0, px(2), px(w), px(14)));
    qrmExCompl->name = QStringLiteral("qrmExCompl");
    qrmExCompl->autoStretch = true;
    addBand(report::BandType::Detail, px(7));
    assinatura = CriaAssinaturaFicha(*this, true);
    rodape = CriaRodapeFicha(*this, QStringLiteral("Mod. Emergência Frente"));
}

void TFicha_CPSMed_UPA::Preenche(const DadosFicha& d)
{
    namespace x = WS_UNIDADE;
    using report::px;
    PreencheCabecalhoFicha(cabecalho, d);
    campos.preenchePaciente(d);
    // The second pair keeps the attendance's name even when the patient has a social name.
    campos.poe(QStringLiteral("NOME"), pareada ? d.cps("A_NOME") : NomeExibidoUPA(d));
    campos.poe(QStringLiteral("ESPECIALIDADE"), NomeEspecialidadeFicha(d.cps("ESPECIALIDADE")));
    cor->caption = CorRiscoFicha(d.cps("GRAVIDADE"));
    if (vitais)
        vitais->caption = QStringLiteral("Temp: %1   PA: %2   FC: %3   FR: %4   SPO2: %5   Peso: %6   HGT: %7")
                              .arg(d.cps("TA2"), d.cps("PA"), d.cps("FC"), d.cps("FR"), d.cps("SPO2"),
                                   d.cps("PESO").replace(QLatin1Char('.'), QLatin1Char(',')), d.cps("HGT"));
    // The summary of the risk classification, where the installation asks for it: what
    // this print computed is shown even when the attendance keeps its stored text.
    resumo.clear();
    // `resumo` was just cleared, so a text left by an earlier attendance cannot reappear. The
    // summary is written and returned only on the first pair with the switch on; in the other
    // cases `resumo` stays empty and the stored TOLIFE text is shown.
    if (!pareada && SimFicha("FichaUPAResumoRisco"))
        resumo = GravaResumoRiscoUPA(d).texto;
    const QString tolife = resumo.isEmpty() ? d.textoCps("TOLIFE") : resumo;
    // The two-character break comes first in the pattern so that it is matched whole: "a\r\nb"
    // gives two lines, where trying \r first would leave an empty line between them. An empty text
    // gives no lines at all instead of one blank line.
    xToLife->lines = tolife.isEmpty() ? QStringList() : tolife.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    PoeTextoSecaoFicha(queixa, d.conteudoCps("ATENDIMENTO"));
    PoeTextoSecaoFicha(exame, d.conteudoCps("EXAME"));
    PoeTextoSecaoFicha(evolucao, d.conteudoCps("RESULTADO"));
    // A blank evolution removes its section and gives the space back by setting the height to
    // zero. Both properties are set on every filling, because the next attendance may have an
    // evolution and needs the 66 px again.
    const bool comEvolucao = !d.textoCps("RESULTADO").trimmed().isEmpty();
    evolucao.banda->enabled = comEvolucao;
    evolucao.banda->height = comEvolucao ? px(66) : 0;
    qrmExCompl->lines = ExamesSolicitadosFicha(codigocps);
    // The second pair's front is signed without a name whatever the switch says; the switch
    // matters only for the first pair. The back does not follow this rule and looks at the switch
    // alone.
    x::assinaturaUPA(assinatura, d, pareada || SimFicha("FichaUPAAssinaturaSemNome"));
    rodape.atendente->caption = AtendenteDoAtendimentoFicha(d);
}

// The back holds the patient box in the page header, the clinical sections in the detail band and,
// in one tall signature band, the areas for handwriting.
TFicha_CPSMed_UPA2::TFicha_CPSMed_UPA2(bool pareada_) : pareada(pareada_)
{
    namespace x = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("Ficha de Atendimento - Verso");
    page.setPaper(report::Paper::A4);
    const qreal w = page.contentWidth() / px(1);
    report::Band* topo = addBand(report::BandType::PageHeader, px(96));
    topo->name = QStringLiteral("Paciente");
    CaixaFicha(topo, 0, 0, w, 92, QStringLiteral(" Paciente "));
    const qreal m = w / 2 + 10;
    x::camposUPA(campos, topo,
                 {{6, 14, 35, 50, "Nome:", "CODIGOPAC"},       {92, 14, 0, 260, "", "NOME"},
                  {6, 28, 62, 280, "Responsável:", "SEGURADO"}, {m, 28, 35, 40, "Idade:", "IDADE"},
                  {m + 90, 28, 30, 70, "Nasc:", "NASC"},        {m + 190, 28, 30, 40, "Sexo:", "SEXO"},
                  {6, 42, 30, 300, "Mãe:", "MAE"},              {m, 42, 50, 100, "Telefone:", "TELEFONE"},
                  {m + 160, 42, 42, 100, "Celular:", "CELULAR"}, {6, 56, 52, 300, "Endereço:", "ENDERECO"},
                  {m, 56, 30, 80, "CEP:", "CEP"},               {m + 120, 56, 42, 150, "Natural:", "NATURALIDADE"},
                  {6, 70, 100, 200, "Prontuário Antigo:", "PRONTUARIO"}});
    // Kept so that the caption can be hidden together with its value. It can be looked up only
    // after camposUPA has created the fields.
    legendaProntuario = campos.legendas.value(QStringLiteral("PRONTUARIO"));
    report::Band* det = addBand(report::BandType::Detail, px(4));
    tratamento = CriaSecaoFicha(det, pareada ? QStringLiteral("TRATAMENTO/OBSERVAÇÃO") : QStringLiteral("TRATAMENTO"), w);
    diagnostico = CriaSecaoFicha(det, QStringLiteral("CONCLUSÃO DIAGNÓSTICA"), w);
    diagnostico.banda->addLabel(QRectF(px(w - 130), 0, px(40), px(14)), QStringLiteral("CID-10"))->font =
        report::font(QStringLiteral("Arial"), 9, report::Bold);
    cid = diagnostico.banda->addLabel(QRectF(px(w - 88), 0, px(88), px(14)), QString());
    cid->name = QStringLiteral("A_CID");
    solicitados = CriaSecaoFicha(det, QStringLiteral("EXAMES SOLICITADOS"), w, false);
    pedidos = solicitados.banda->add<report::Memo>(QRectF(0, px(18), px(w), px(2)));
    pedidos->name = QStringLiteral("Pedidos");
    pedidos->autoStretch = true;

    assinatura = CriaAssinaturaFicha(*this, false);
    // The band is made tall enough for the writing areas, which take up to 480 px from its top,
    // and for the signature, which is moved below them.
    assinatura.banda->height = px(610);
    // The writing areas over the signature.
    const QStringList areas = pareada ? QStringList{QStringLiteral("EVOLUÇÃO DE ENFERMAGEM"),
                                                    QStringLiteral("ANOTAÇÃO DE ENFERMAGEM"),
                                                    QStringLiteral("EVOLUÇÃO SERVIÇO SOCIAL")}
                                      : QStringList{QStringLiteral("ANOTAÇÃO DE ENFERMAGEM"),
                                                    QStringLiteral("EVOLUÇÃO DE ENFERMAGEM")};
    // The areas share the height equally: 470 / 3 is about 156.7 px each on the second pair, 480 /
    // 2 is 240 px on the first. The floating-point constants keep the fraction. Each box is drawn
    // 6 px shorter than its share, which leaves the gap between boxes.
    const qreal alto = (pareada ? 470.0 : 480.0) / areas.size();
    for (int i = 0; i < areas.size(); ++i) {
        auto* caixa = assinatura.banda->add<report::Shape>(QRectF(0, px(i * alto), px(w), px(alto - 6)),
                                                           report::ShapeType::Rectangle);
        (void)caixa;
        assinatura.banda->addLabel(QRectF(px(6), px(i * alto + 2), px(300), px(14)), areas.at(i))->font =
            report::font(QStringLiteral("Arial"), 9, report::Bold);
    }
    // Fits between the end of the areas at 470 px and the signature's shift of 500 px, as it runs
    // from 474 to 488. Changing any of these heights means checking the other two.
    if (pareada)
        assinatura.banda->addLabel(QRectF(0, px(474), px(w), px(14)),
                                   QStringLiteral("Conclusão:  [   ] Transferência   [   ] Óbito   [   ] Alta   "
                                                  "Data:___/ ___/ ____   Hora:"));
    // The signature controls were placed for a band of their own, so they are shifted down by 500
    // px to clear the areas. The casts give the braced list a single element type.
    for (report::Control* c : {static_cast<report::Control*>(assinatura.Assinatura),
                               static_cast<report::Control*>(assinatura.linha), static_cast<report::Control*>(assinatura.w_Medico),
                               static_cast<report::Control*>(assinatura.w_Cremeb)})
        c->geometry.translate(0, px(500));
    rodape = CriaRodapeFicha(*this, QStringLiteral("Mod. Emergência Verso"));
}

void TFicha_CPSMed_UPA2::Preenche(const DadosFicha& d)
{
    namespace x = WS_UNIDADE;
    campos.preenchePaciente(d);
    campos.poe(QStringLiteral("NOME"), pareada ? d.cps("A_NOME") : NomeExibidoUPA(d));
    const QString prontuario = d.pac("PRONTUARIO").trimmed();
    campos.poe(QStringLiteral("PRONTUARIO"), prontuario);
    // With no old record number both value and caption disappear; both are set each time so that
    // they return for a patient who has one.
    campos.valores.value(QStringLiteral("PRONTUARIO"))->enabled = !prontuario.isEmpty();
    legendaProntuario->enabled = !prontuario.isEmpty();
    PoeTextoSecaoFicha(tratamento, d.conteudoCps("TRATAMENTO"));
    PoeTextoSecaoFicha(diagnostico, d.conteudoCps("DIAGNOSTICO"));
    cid->caption = d.cps("A_CID");
    pedidos->lines = PedidosVersoUPA(codigocps);
    x::assinaturaUPA(assinatura, d, SimFicha("FichaUPAAssinaturaSemNome"));
    rodape.atendente->caption = AtendenteAtualFicha();
}

TFichasUPA::TFichasUPA()
{
    // Duplex puts the back on the reverse of its front, for either pair.
    Relatorios.duplex = RelatoriosPar.duplex = true;
    Relatorios.title = RelatoriosPar.title = QStringLiteral("Ficha de Atendimento");
}

bool TFichasUPA::Prepara(int codigocps, bool segundoPar)
{
    // The casts bring the two differently typed sheets to their common base, which the conditional
    // operator needs in order to yield a reference instead of a copy.
    TFichaAtendimentoBase& f = segundoPar ? static_cast<TFichaAtendimentoBase&>(frentePar) : frente;
    TFichaAtendimentoBase& v = segundoPar ? static_cast<TFichaAtendimentoBase&>(versoPar) : verso;
    // Both sheets need the code before Prepara, since their fillings query by it. The test below
    // stops at the first failure, so the back is not prepared when the front fails.
    f.codigocps = v.codigocps = codigocps;
    // The back reads the attendance after the front wrote its summary.
    if (!f.Prepara() || !v.Prepara())
        return false;
    report::CompositeReport& c = segundoPar ? RelatoriosPar : Relatorios;
    // Emptied before the sheets are added, or a second preparation of the same pair would add its
    // pages to those of the first. Front goes in before back so that they fall on the two sides of
    // one leaf.
    c.clear();
    c.add(f);
    c.add(v);
    c.render();
    return true;
}

void TFichasUPA::Imprime(int codigocps, bool segundoPar, bool direto, const QString& pdf)
{
    // Nothing is exported, printed or shown when either side could not be prepared.
    if (!Prepara(codigocps, segundoPar))
        return;
    report::CompositeReport& c = segundoPar ? RelatoriosPar : Relatorios;
    if (!pdf.isEmpty()) {
        // Creates the missing folders of the path before exporting. The PDF is an extra copy: the
        // print or preview below still happens.
        QDir().mkpath(QFileInfo(pdf).absolutePath());
        c.exportPdf(pdf);
    }
    if (direto)
        c.print();
    else
        c.preview();
}
