/*
 * Lays out the attendance sheet once in the constructor and refills the same bands at each print.
 * Preenche writes the section texts and the requested exams, lets PreencheLeiaute choose captions
 * and visible parts, then applies the rules for history, results, director and signature, which
 * have the last word. The ophthalmology mode of the workstation or user is tested before the
 * installation's layout parameter, and wins over it. Cabecalhos is the desk's switch for the
 * headings; its choice lives in the enabled flag of QRLabel35, which the filling code reads back,
 * so it has to be called before printing.
 */
#include "consultation/fichas/xFicha_CPSMed2.h"

#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// Cuts before it pads, so the result has exactly n characters. With n = 10, "-1.25" gains five
// blanks and a value of 12 characters loses its last two.
QString ajusta(const QVariantMap& m, const char* coluna, int n)
{
    return ValorFicha(m.value(QString::fromLatin1(coluna))).left(n).leftJustified(n, QLatin1Char(' '));
}

// The value at its own length, for the lines whose columns are not aligned.
QString simples(const QVariantMap& m, const char* coluna)
{
    return ValorFicha(m.value(QString::fromLatin1(coluna)));
}


// The installation signs its records electronically (config.ini [main] assinaturaeletronica).
bool assinaturaEletronica()
{
    // Without an open config.ini or without the key the answer is false, and only "1", blanks
    // around it ignored, turns it on.
    return IniConfig &&
           IniConfig->readString(QStringLiteral("main"), QStringLiteral("assinaturaeletronica"), QStringLiteral("0"))
                   .trimmed() == QLatin1String("1");
}

}  // namespace WS_UNIDADE
}  // namespace

QString TextoOftalmoFicha(const QVariantMap& o)
{
    namespace d = WS_UNIDADE;
    // p gives a fixed width and s the natural one; both hold the row by reference and live only
    // for this call.
    const auto p = [&o](const char* c, int n) { return d::ajusta(o, c, n); };
    const auto s = [&o](const char* c) { return d::simples(o, c); };
    // Lines are parted by a bare carriage return, which PreencheLeiaute turns into a line feed
    // before the text reaches the memo. A change here has to be made there too.
    const QString cr = QStringLiteral("\r");
    // The second eye lines up only because the first eye's value has a fixed width: ACUIDADEOD
    // "40" prints as "20/40", then 18 blanks of padding and the two of the separator before
    // "(OE)". The two acuity lines use the same width of 20, so their columns match.
    return QStringLiteral("Acuidade visual s/c - (OD) : 20/") + p("ACUIDADEOD", 20) + QStringLiteral("  ") +
           QStringLiteral("(OE): 20/") + p("ACUIDADEOE", 20) + cr + QStringLiteral("Acuidade visual c/c - (OD) : 20/") +
           p("ACUIDADEOD1", 20) + QStringLiteral("  ") + QStringLiteral("(OE): 20/") + p("ACUIDADEOE1", 20) + cr +
           QStringLiteral("Tonometria         -  (OD) :") + p("TONOMETRIAOD", 20) + QStringLiteral("  ") +
           QStringLiteral("(OE): ") + p("TONOMETRIAOE", 20) + cr + QStringLiteral("Refração-OD: Esfera.:") +
           p("REFRACAOOD", 10) + QStringLiteral(" Cilindro:") + p("REFRACAOCILOD", 10) + QStringLiteral(" Eixo:") +
           p("REFRACAOEIXOOD", 10) + QStringLiteral("  OE: Esfera.:") + p("REFRACAOOE", 10) +
           QStringLiteral(" Cilindro:") + p("REFRACAOCILOE", 10) + QStringLiteral(" Eixo:") + p("REFRACAOEIXOOE", 10) +
           QStringLiteral(" Add:") + p("ADICIONAL", 10) + cr + QStringLiteral("Ceratoscopia:OD-") + s("CERA1") +
           QStringLiteral("  ") + s("CERA2") + QStringLiteral("  OE-") + s("CERA5") + QStringLiteral("  ") + s("CERA6") +
           cr + QStringLiteral("Paquimetria.:OD-") + s("CERA3") + QStringLiteral("  ") + s("CERA4") +
           QStringLiteral("  OE-") + s("CERA7") + QStringLiteral("  ") + s("CERA8") + cr +
           QStringLiteral("Microscopia: ") + s("MICROSCOPIA") + QStringLiteral("   ") + QStringLiteral("Fundoscopia: ") +
           s("FUNDOSCOPIA") + QStringLiteral("    ") + QStringLiteral("Biomicroscopia: ") + s("BIOMICROSCOPIA");
}

QString QueixaProntuarioFicha(int codigocps)
{
    // A row that points to PRONTUARIO_RESPOSTA takes its text from there, any other row from its
    // own PRONT_RESPOSTA. The LEFT JOIN keeps the rows without such a pointer, which an inner join
    // would drop. The lowest ID_PRONT wins when several questions match.
    return ValorFicha(
        LinhaFicha(QStringLiteral("SELECT FIRST 1 CASE WHEN a.ID_PRONT_RESP IS NOT NULL THEN c.PRONT_RESPOSTA "
                                  "ELSE a.PRONT_RESPOSTA END AS QUEIXA FROM PRONTUARIO a "
                                  "INNER JOIN PRONTUARIO_PERGUNTA b ON (b.ID_PRONT_PERG = a.ID_PRONT_PERG) "
                                  "LEFT JOIN PRONTUARIO_RESPOSTA c ON (c.ID_PRONT_RESP = a.ID_PRONT_RESP) "
                                  "WHERE a.PRONT_CPS = :CODIGOCPS AND UPPER(b.PRONT_PERG_DESCRICAO) STARTING WITH 'QUEIXA' "
                                  "ORDER BY a.ID_PRONT"),
                   {{QStringLiteral("CODIGOCPS"), codigocps}})
            .value(QStringLiteral("QUEIXA")));
}

// Used by the RISCO_PA and RISCO_SINTOMA layouts; RISCO_QUEIXA takes its complaint from
// QueixaProntuarioFicha instead.
QString SintomaTriagemFicha(int codigocps)
{
    return ValorFicha(LinhaFicha(QStringLiteral("SELECT FIRST 1 CG_SINTOMA FROM CPSOBS WHERE CODIGOCPS = :CODIGOCPS"),
                                 {{QStringLiteral("CODIGOCPS"), codigocps}})
                          .value(QStringLiteral("CG_SINTOMA")));
}

bool ModoOftalmoFicha()
{
    // The workstation's setting can only turn the mode on. Any value but "1", or no user.ini,
    // leaves the decision to the user's parameter below.
    if (IniUser && IniUser->readString(QStringLiteral("main"), QStringLiteral("oftalmo"), QString()).toUpper() ==
                       QLatin1String("1"))
        return true;
    return BuscaParametroUsuario(QStringLiteral("oftalmoUsuario"), QStringLiteral("S")) == QLatin1String("S");
}

TFicha_CPSMed2::TFicha_CPSMed2(bool oftalmologica) : oftalmologica_(oftalmologica)
{
    using report::px;
    title = QStringLiteral("Ficha de Atendimento");
    page.setPaper(report::Paper::A4);
    // The content width counted in px units, so the positions below can be written as plain
    // numbers. It is taken after the paper is set because it depends on it.
    const qreal w = page.contentWidth() / px(1);
    cabecalho = CriaCabecalhoFicha(*this, QStringLiteral("Ficha de Atendimento"), true);

    report::Band* corpo = addBand(report::BandType::Title, px(150));
    corpo->name = QStringLiteral("Corpo");
    // The two boxes share the width with a gap of 4: for w = 700 the first ends at 406 and the
    // second runs from 410 to 700.
    CaixaFicha(corpo, 0, 0, w * 0.58, 146, QStringLiteral(" Paciente "));
    CaixaFicha(corpo, w * 0.58 + 4, 0, w * 0.42 - 4, 146, QStringLiteral(" Documento "));
    const qreal xd = w * 0.58 + 10;
    // Position, caption width and value width of each field, then its caption and name. Lines are
    // 14 apart. Fields on one line must not run into each other: the patient's code takes 6 + 35 +
    // 50 = 91, and the name, which has no caption of its own, starts at 92.
    const struct {
        qreal x, y, wl, wv;
        const char* legenda;
        const char* nome;
    } linhas[] = {
        {6, 14, 35, 50, "Nome:", "CODIGOPAC"},        {92, 14, 0, 300, "", "NOME"},
        {6, 28, 62, 300, "Responsável:", "SEGURADO"}, {6, 42, 30, 70, "Nasc:", "NASC"},
        {110, 42, 35, 40, "Idade:", "IDADE"},         {190, 42, 32, 40, "Sexo:", "SEXO"},
        {6, 56, 30, 330, "Mãe:", "MAE"},              {6, 70, 50, 110, "Telefone:", "TELEFONE"},
        {170, 70, 42, 110, "Celular:", "CELULAR"},    {6, 84, 52, 320, "Endereço:", "ENDERECO"},
        {6, 98, 30, 90, "CEP:", "CEP"},               {130, 98, 42, 200, "Natural:", "NATURALIDADE"},
        {xd, 14, 55, 160, "Mat/CNS:", "MATCNS"},      {xd, 28, 85, 140, "Doc. Identidade:", "IDENTIDADE"},
        {xd, 42, 35, 180, "Guia:", "GUIA"},           {xd, 56, 65, 150, "Autorização:", "AUTORIZA"},
        {xd, 70, 50, 170, "Trabalho:", "TRABALHO"},   {xd, 84, 110, 100, "Validade da Carteira:", "VALIDADE"},
        {xd, 98, 70, 140, "Ultimo Pagto:", "ULTPAGTO"}, {xd, 112, 55, 170, "Convênio:", "CONVENIO"},
        {xd, 126, 125, 100, "Cod. de Credenciamento:", "CODCRED"}, {6, 126, 80, 60, "Tipo de Atend.:", "TIPOATEND"},
    };
    // Captions carry accents and are read as UTF-8; the names are plain ASCII.
    for (const auto& l : linhas)
        campos.campo(corpo, l.x, l.y, l.wl, l.wv, QString::fromUtf8(l.legenda), QString::fromLatin1(l.nome),
                     QLatin1String(l.nome) == QLatin1String("NOME"));

    queixa = CriaSecaoFicha(corpo, QStringLiteral("Queixas do Paciente"), w);
    queixa.banda->name = QStringLiteral("ChildBand1");
    // This pointer and the QRLabel ones taken from a legenda below are second names for the
    // sections' own captions, so a change through either shows in both.
    w_Queixa = queixa.legenda;
    antecedente = CriaSecaoFicha(corpo, QStringLiteral("Antecedentes Médicos/Anamnese"), w);
    antecedente.banda->name = QStringLiteral("ChildBand2");
    QRLabel42 = antecedente.legenda;
    exame = CriaSecaoFicha(corpo, QStringLiteral("Exame Físico"), w);
    exame.banda->name = QStringLiteral("ChildBand2Exame");
    QRLabel35 = exame.legenda;
    // Shares the band with the free exam text and starts with no height. PreencheLeiaute gives the
    // room to one of the two at each print.
    w_ExOft = exame.banda->add<report::Memo>(QRectF(0, px(40), px(w), px(0)));
    w_ExOft->name = QStringLiteral("w_ExOft");
    // The columns of TextoOftalmoFicha are made with blanks, so they need a fixed-pitch font, and
    // no word wrap to break a long line.
    w_ExOft->font = report::font(QStringLiteral("Courier New"), 8);
    w_ExOft->autoStretch = true;
    w_ExOft->wordWrap = false;

    resultado = CriaSecaoFicha(corpo, QStringLiteral("Diagnóstico"), w);
    resultado.banda->name = QStringLiteral("ChildBand3");
    QRLabel41 = resultado.legenda;
    // This memo and QRLabel45 below it hold the triage data of the risk layouts; the other layouts
    // switch both off.
    xToLife = resultado.banda->add<report::Memo>(QRectF(0, px(18), px(w), px(14)));
    xToLife->name = QStringLiteral("xToLife");
    xToLife->autoStretch = true;
    xToLife->font = report::font(QStringLiteral("Courier New"), 8);
    QRLabel45 = resultado.banda->addLabel(QRectF(0, px(34), px(w), px(28)), QString());
    QRLabel45->name = QStringLiteral("QRLabel45");
    QRLabel45->wordWrap = true;
    QRLabel45->autoStretch = true;

    exames = CriaSecaoFicha(corpo, QString(), w, false);
    exames.banda->name = QStringLiteral("ChildBand4");
    // The section has no caption, so its bars go off too. Cabecalhos leaves this section out, and
    // they stay off whatever the desk chooses.
    exames.esquerda->enabled = exames.direita->enabled = false;
    qrmExCompl = exames.banda->add<report::Memo>(QRectF(0, px(2), px(w), px(14)));
    qrmExCompl->name = QStringLiteral("qrmExCompl");
    qrmExCompl->autoStretch = true;

    diagnostico = CriaSecaoFicha(corpo, QStringLiteral("Conclusão Diagnóstica"), w);
    diagnostico.banda->name = QStringLiteral("ChildBand5");
    QRLabel36 = diagnostico.legenda;
    QRLabel37 = diagnostico.banda->addLabel(QRectF(px(w - 130), 0, px(40), px(14)), QStringLiteral("CID-10"));
    QRLabel37->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    cid = diagnostico.banda->addLabel(QRectF(px(w - 88), 0, px(88), px(14)), QString());
    cid->name = QStringLiteral("A_CID");
    tratamento = CriaSecaoFicha(corpo, QStringLiteral("Tratamento"), w);
    tratamento.banda->name = QStringLiteral("ChildBand6");
    tratamento.texto->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    QRLabel38 = tratamento.legenda;
    addBand(report::BandType::Detail, px(7));

    assinatura = CriaAssinaturaFicha(*this, true);
    rodape = CriaRodapeFicha(*this, oftalmologica ? QStringLiteral("Mod. Oftalmologia") : QStringLiteral("Mod. Atendimento"));
    // Needed besides the assignment in PreencheLeiaute, which returns before reaching it when the
    // ophthalmology mode is on.
    if (oftalmologica)
        QRLabel42->caption = QStringLiteral("Antecedentes Médicos");
}

void TFicha_CPSMed2::Cabecalhos(bool com)
{
    w_Queixa->caption = com ? QStringLiteral("Queixa Principal") : QStringLiteral("Atendimento Profissional");
    // QRLabel45 is left out because it carries data, not a heading. Nothing else in this class
    // changes the enabled flag of QRLabel35, so it still tells the desk's choice when the sheet is
    // filled.
    for (report::Label* l : {QRLabel35, QRLabel36, QRLabel37, QRLabel38, QRLabel41, QRLabel42})
        l->enabled = com;
    for (SecaoFicha* s : {&queixa, &antecedente, &exame, &resultado, &diagnostico, &tratamento})
        s->esquerda->enabled = s->direita->enabled = com;
}

void TFicha_CPSMed2::Preenche(const DadosFicha& d)
{
    namespace x = WS_UNIDADE;
    using report::px;
    PreencheCabecalhoFicha(cabecalho, d);
    campos.preenchePaciente(d);

    PoeTextoSecaoFicha(queixa, d.conteudoCps("ATENDIMENTO"));
    PoeTextoSecaoFicha(antecedente, d.conteudoCps("ANTECEDENTE"));
    PoeTextoSecaoFicha(exame, d.conteudoCps("EXAME"));
    PoeTextoSecaoFicha(resultado, d.conteudoCps("RESULTADO"));
    PoeTextoSecaoFicha(diagnostico, d.conteudoCps("DIAGNOSTICO"));
    PoeTextoSecaoFicha(tratamento, d.conteudoCps("TRATAMENTO"));
    cid->caption = d.cps("A_CID");

    // The requested exams: their band only when there is one.
    const QStringList pedidos = ExamesSolicitadosFicha(codigocps);
    qrmExCompl->lines = pedidos;
    qrmExCompl->enabled = !pedidos.isEmpty();
    exames.banda->enabled = !pedidos.isEmpty();

    // Has to follow the texts and exams above, because a risk layout empties the treatment and
    // switches the exams band off again. It has to precede the rules below, which overrule what it
    // sets.
    PreencheLeiaute(d);

    // The history bar only over a history.
    const bool comAntecedente = !d.textoCps("ANTECEDENTE").trimmed().isEmpty();
    // The bars need both a history and the headings left on by Cabecalhos, which QRLabel35
    // remembers.
    antecedente.esquerda->enabled = antecedente.direita->enabled = comAntecedente && QRLabel35->enabled;
    QRLabel42->enabled = comAntecedente;

    // The results band collapses without results, whatever the layout.
    const bool comResultado = !d.textoCps("RESULTADO").trimmed().isEmpty();
    resultado.banda->enabled = comResultado;
    // The height is set in both cases because the same sheet may print again with other data. 66
    // leaves room for QRLabel45, which ends at 34 + 28 = 62 before it stretches.
    resultado.banda->height = comResultado ? px(66) : 0;

    // The director's line.
    const QString diretor = oftalmologica_ ? QStringLiteral("Diretor Médico") : ParametroFicha("TextoRodapeFCPSM2").trimmed();
    // A blank parameter removes line and caption together. The width is given back at each print,
    // as an earlier one may have set it to 0.
    assinatura.linhaDiretor->enabled = !diretor.isEmpty();
    assinatura.linhaDiretor->geometry.setWidth(diretor.isEmpty() ? 0 : px(283));
    assinatura.diretor->caption = diretor;

    ProfissionalFicha p = LeProfissionalFicha(d.atendimento.value(QStringLiteral("MEDRESP")), !oftalmologica_);
    // The desk's picture replaces the stored one in p before the signature block is filled from
    // it. The optional tells "not set", which keeps the stored picture, from "set to a null
    // image", which prints none.
    if (assinaturaMedico) {
        p.assinatura = *assinaturaMedico;
        assinatura.Assinatura->stretch = false;
    }
    PreencheAssinaturaFicha(assinatura, p, ConselhoFicha(p, !oftalmologica_));
    // The ophthalmology sheet carries the professional's signature, unstretched, only where
    // the records are signed electronically.
    if (oftalmologica_) {
        assinatura.Assinatura->stretch = false;
        // Comes after PreencheAssinaturaFicha because it undoes the picture placed there.
        if (!WS_UNIDADE::assinaturaEletronica()) {
            assinatura.Assinatura->clear();
            assinatura.Assinatura->enabled = false;
        }
    }

    rodape.atendente->caption = AtendenteDoAtendimentoFicha(d);
}

// Ends in one of three ways: the ophthalmology mode, the plain captions or a risk layout.
// Everything an earlier print may have left is reset on the way, so a new caption or flag changed
// in one branch must be set in the others too.
void TFicha_CPSMed2::PreencheLeiaute(const DadosFicha& d)
{
    using report::px;
    QRLabel45->caption.clear();
    xToLife->lines.clear();
    // Asked for both kinds of sheet, so the ordinary one also prints the ophthalmology paragraph
    // when the mode is on.
    const bool oftalmo = ModoOftalmoFicha();
    w_ExOft->enabled = oftalmo;
    w_ExOft->lines.clear();
    exame.texto->enabled = true;
    exame.texto->geometry.setHeight(px(18));
    if (oftalmo) {
        QRLabel35->caption = QStringLiteral("Atendimento");
        QRLabel41->caption.clear();
        // The free exam text gives its place to the paragraph. Height 0 keeps the disabled text
        // from holding room in the band; the lines before this test restore it at the next print.
        exame.texto->enabled = false;
        exame.texto->geometry.setHeight(0);
        exame.direita->enabled = false;
        w_ExOft->geometry.setHeight(px(250));
        const QVariantMap o = LinhaFicha(QStringLiteral("SELECT * FROM CPSOFTALMO WHERE CODIGOCPS = :CODIGOCPS"),
                                         {{QStringLiteral("CODIGOCPS"), codigocps}});
        // Without a CPSOFTALMO row the memo stays empty, as it was cleared above. The second item
        // adds a blank line after the paragraph.
        if (!o.isEmpty())
            w_ExOft->lines = QStringList{TextoOftalmoFicha(o).split(QLatin1Char('\r')).join(QLatin1Char('\n')),
                                         QStringLiteral(" ")};
        xToLife->enabled = QRLabel45->enabled = false;
        return;
    }
    w_ExOft->geometry.setHeight(0);
    QRLabel35->caption = QStringLiteral("Exame Físico");
    exame.direita->enabled = QRLabel35->enabled;
    // The ophthalmology sheet gets an empty layout and so always takes the plain branch below.
    // Trimming and upper case make " risco_pa " count as RISCO_PA.
    const QString leiaute = oftalmologica_ ? QString() : ParametroFicha("LayoutFichaAtendimento").trimmed().toUpper();
    // Any value that begins with RISCO gets the nursing captions; the full name only picks the
    // text of QRLabel45. Plain "RISCO" leaves that label empty.
    const bool risco = leiaute.startsWith(QLatin1String("RISCO"));
    resultado.texto->enabled = true;
    QRLabel42->caption = oftalmologica_ ? QStringLiteral("Antecedentes Médicos") : QStringLiteral("Antecedentes Médicos/Anamnese");
    QRLabel36->caption = QStringLiteral("Conclusão Diagnóstica");
    if (!risco) {
        xToLife->enabled = QRLabel45->enabled = false;
        // The text the desk's "Diagnostico" page holds prints under that page's name.
        QRLabel41->caption = oftalmologica_ ? QStringLiteral("Exames Complementares") : QStringLiteral("Diagnóstico");
        QRLabel38->caption = QStringLiteral("Tratamento");
        // CONDUTA must match whole and changes just two captions; the data printed is that of the
        // plain layout.
        if (leiaute == QLatin1String("CONDUTA")) {
            QRLabel38->caption = QStringLiteral("Conduta");
            QRLabel36->caption = QStringLiteral("Hipótese Diagnóstica");
        }
        return;
    }
    QRLabel41->caption = QStringLiteral("Classificação de Risco");
    QRLabel42->caption = QStringLiteral("        Observação");
    QRLabel38->caption = QStringLiteral("Evolução/Anotação de Enfermagem");
    // The evolution and treatment areas are left for the nursing notes.
    resultado.texto->enabled = false;
    // Takes back the TRATAMENTO text that Preenche has already placed.
    tratamento.texto->setPlainText(QString());
    qrmExCompl->enabled = false;
    exames.banda->enabled = false;
    QRLabel45->enabled = true;
    xToLife->enabled = true;
    xToLife->lines = QStringList{d.textoCps("TOLIFE")};
    const QString cor = CorRiscoFicha(d.cps("GRAVIDADE"));
    // The weight is cut to six characters, so "72.5000" prints as "72.500". The complaint goes on
    // a second line of the same label.
    if (leiaute == QLatin1String("RISCO_PA"))
        QRLabel45->caption = QStringLiteral("Classificação.:") + cor + QStringLiteral(" PA: ") + d.cps("PA") +
                             QStringLiteral(" HGT: ") + d.cps("HGT") + QStringLiteral(" PESO: ") + d.cps("PESO").left(6) +
                             QStringLiteral("\n") + QStringLiteral("Queixa.:") + SintomaTriagemFicha(codigocps);
    else if (leiaute == QLatin1String("RISCO_SINTOMA"))
        QRLabel45->caption = QStringLiteral("Queixa.:") + SintomaTriagemFicha(codigocps);
    else if (leiaute == QLatin1String("RISCO_QUEIXA"))
        QRLabel45->caption = QStringLiteral("Queixa.:") + QueixaProntuarioFicha(codigocps);
}
