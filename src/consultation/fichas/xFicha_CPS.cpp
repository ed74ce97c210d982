/*
 * Lays out and fills three printed attendance sheets: the general one, the obstetric one and the
 * oncology one. The constructors create the bands and controls once and keep those that change,
 * either as members or by column name in campos; Preenche then writes one attendance's data into
 * them. Preenche also reads members of the sheet itself, such as codigocps, acompanhamento,
 * alturaCorpo or indiceOnco, so these have to be set before it is called. Since a sheet can be
 * filled again, texts and visibility are set anew instead of relying on what the constructor left.
 * The obstetric and oncology sheets share one patient block, with its own layout and fill
 * functions.
 */
#include "consultation/fichas/xFicha_CPS.h"

#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "data/xEmergenciasRecentes.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "printing/sheets/xAssinaturasFicha.h"

namespace {
namespace WS_UNIDADE {

// Adds the bar code to a header that already exists and rearranges that header around it. The code
// spans 18 to 58 vertically, so the printed number moves to 60, just beneath it. The symbology
// starts as EAN-13, which the oncology sheet changes afterwards.
report::Barcode* codigoBarrasFicha(CabecalhoFicha& c)
{
    using report::px;
    auto* b = c.banda->add<report::Barcode>(QRectF(px(630 - 38), px(18), px(110), px(40)), report::Symbology::Ean13);
    b->name = QStringLiteral("CodigoBarras");
    b->showText = false;
    // The number circle's place is the bar code's on these sheets.
    c.circulo->enabled = false;
    c.numero->geometry.moveTop(px(60));
    return b;
}

void codigoBarrasAtendimentoFicha(report::Barcode* b, int codigocps)
{
    // EAN-13 has twelve data digits followed by a check digit, so at most the first twelve
    // characters are handed over.
    b->text = CodigoBarrasAtendimento(codigocps).left(12);
}

// The age is counted at the attendance's date A_DATAFAT, so a sheet printed again years later
// still shows the age the patient had then. Without a valid date today is used, and a missing
// birth date is passed on as an invalid QDate.
QString idadeFicha(const DadosFicha& d)
{
    const QVariant v = d.paciente.value(QStringLiteral("NASC"));
    return IdadeImpressao(d.dataCps("A_DATAFAT").isValid() ? d.dataCps("A_DATAFAT") : QDate::currentDate(),
                          v.isNull() ? QDate() : v.toDate());
}

// The captions are written even when the parameter hides both labels, so visibility alone depends
// on ExibeOutrosProntuarios.
void prontuariosFicha(report::Label* amb, report::Label* internacao, const DadosFicha& d)
{
    const bool mostra = SimFicha("ExibeOutrosProntuarios");
    amb->enabled = internacao->enabled = mostra;
    amb->caption = QStringLiteral("Pront. Amb: ") + d.pac("GAVETA");
    internacao->caption = QStringLiteral("Pront. Int: ") + d.pac("GAVETA1");
}

// The patient and document boxes of the obstetric and oncology sheets; the oncology one
// names the member number "Matricula:" and prints the key without a caption.
report::Band* blocoPacienteJq(report::Report& r, CamposFicha& campos, report::Label*& prontAmb, report::Label*& prontInt,
                              bool oncologia)
{
    using report::px;
    // The content width expressed in layout units, the same ones px() takes, so that fractions of
    // the page can be mixed with fixed positions in the coordinates below.
    const qreal w = r.page.contentWidth() / px(1);
    const qreal alto = oncologia ? 110 : 120;
    report::Band* corpo = r.addBand(report::BandType::Title, px(alto));
    corpo->name = QStringLiteral("Corpo");
    CaixaFicha(corpo, 0, 0, w * 0.6, alto - 4, QStringLiteral(" Paciente "));
    CaixaFicha(corpo, w * 0.6 + 4, 0, w * 0.4 - 4, alto - 4, QStringLiteral(" Documento "));
    prontAmb = corpo->addLabel(QRectF(px(500), px(7), px(120), px(14)), QString());
    prontInt = corpo->addLabel(QRectF(px(630), px(7), px(120), px(14)), QString());
    // Left edge of the fields in the document box: the box starts at w * 0.6 + 4 and its fields 6
    // further in.
    const qreal c = w * 0.6 + 10;
    // Position, caption width, value width, caption and field name. The name is the key under
    // which the fill functions later find the control, so it has to match the names they use.
    const struct {
        qreal x, y, wl, wv;
        const char* legenda;
        const char* nome;
    } linhas[] = {
        {6, 14, 35, 250, "Nome:", "NOME"},            {120, 28, 30, 70, "Nasc:", "NASC"},
        {230, 28, 35, 150, "Idade:", "IDADE"},        {6, 42, 30, 300, "Mãe:", "MAE"},
        {6, 56, 50, 100, "Telefone:", "TELEFONE"},    {170, 56, 30, 100, "Cel.:", "CELULAR"},
        {6, 70, 52, 350, "Endereço:", "ENDERECO"},    {6, 84, 42, 200, "Natural:", "NATURALIDADE"},
        {c, 28, 85, 130, "Doc. Identidade:", "IDENTIDADE"}, {c, 42, 55, 150, "Profissão:", "TRABALHO"},
        {c, 56, 30, 150, "Cor:", "COR"},              {c, 70, 70, 130, "Escolaridade:", "ESCOLARIDADE"},
    };
    for (const auto& l : linhas)
        campos.campo(corpo, l.x, l.y, l.wl, l.wv, QString::fromUtf8(l.legenda), QString::fromLatin1(l.nome),
                     QLatin1String(l.nome) == QLatin1String("NOME"));
    // The shared table leaves two places open for the fields that differ. On the oncology sheet
    // the key stands at 300, right after the name, which ends at 6 + 35 + 250 = 291. On the
    // obstetric sheet it goes at the start of the second row and ends at 6 + 45 + 60 = 111, before
    // the birth date at 120.
    if (oncologia) {
        campos.campo(corpo, 300, 14, 0, 60, QString(), QStringLiteral("CODIGOPAC"));
        campos.campo(corpo, c, 14, 55, 160, QStringLiteral("Matricula:"), QStringLiteral("MATCNS"));
    } else {
        campos.campo(corpo, 6, 28, 45, 60, QStringLiteral("Rgistro:"), QStringLiteral("CODIGOPAC"));
        campos.campo(corpo, c, 14, 30, 160, QStringLiteral("CNS:"), QStringLiteral("MATCNS"));
    }
    return corpo;
}

// Fills the block that blocoPacienteJq lays out. It clears the whole field collection first,
// including the fields the sheets add in their own bands, so it has to run before a sheet writes
// its own values.
void preencheBlocoPacienteJq(CamposFicha& campos, report::Label* prontAmb, report::Label* prontInt, const DadosFicha& d)
{
    campos.limpa();
    const QMap<QString, QString> v = ValoresPacienteFicha(d, true);
    for (const char* c : {"CODIGOPAC", "NASC", "MAE", "TELEFONE", "CELULAR", "NATURALIDADE", "MATCNS", "IDENTIDADE", "TRABALHO"})
        campos.poe(QString::fromLatin1(c), v.value(QString::fromLatin1(c)));
    campos.poe(QStringLiteral("NOME"), d.pac("A_NOME"));
    campos.poe(QStringLiteral("ENDERECO"), EnderecoFicha(d, true));
    campos.poe(QStringLiteral("IDADE"), idadeFicha(d));
    campos.poe(QStringLiteral("COR"), CorRacaFicha(d.pac("COR")));
    campos.poe(QStringLiteral("ESCOLARIDADE"), d.pac("ESCOLARIDADE"));
    // A_CID is not part of the shared block: the obstetric sheet places it beside the diagnosis
    // and the oncology sheet in its closing band.
    campos.poe(QStringLiteral("A_CID"), d.cps("A_CID"));
    prontuariosFicha(prontAmb, prontInt, d);
    const bool semEndereco = SimFicha("fatendEndTel");
    for (const char* c : {"ENDERECO", "NATURALIDADE", "CELULAR"}) {
        // Caption and value are switched together, so no caption is left without its value. The
        // pointers are used without a check, which requires these three names to have been laid
        // out; the TELEFONE field is not affected by this parameter.
        campos.valores.value(QString::fromLatin1(c))->enabled = !semEndereco;
        campos.legendas.value(QString::fromLatin1(c))->enabled = !semEndereco;
    }
}

// The conduct boxes of the obstetric sheet, by their flag column.
QList<std::pair<QString, QString>> condutasObstetricas()
{
    // One list serves both the constructor, which creates a label per entry in this order, and
    // Preenche, which finds the label again by column. The wide gap in the third text is where the
    // separate hours field is printed, so changing that wording or the order means moving
    // LEITOOBSHORAS as well.
    return {{QStringLiteral("ADMPARTONORMAL"), QStringLiteral("Admissão de parto normal")},
            {QStringLiteral("ADMCLINICAOBST"), QStringLiteral("Admissão clinica obstretrica")},
            {QStringLiteral("LEITOSOBS"), QStringLiteral("Leitos de observação e reavaliar em                hora(s)")},
            {QStringLiteral("RETORNODOM"), QStringLiteral("Retorno ao domicilio")},
            {QStringLiteral("INTERNAR"), QStringLiteral("Internar e solicitar regulação p/ outra unidade de saúde")}};
}

}  // namespace WS_UNIDADE
}  // namespace

// Turns the stored letter into a pair of printed boxes with one of them marked. The comparison is
// case-sensitive after trimming, and a value other than "O" or "C", the empty one included, prints
// both boxes blank.
QString AvaliacaoObstetricaFicha(const QString& avaliacao)
{
    const QString a = avaliacao.trimmed();
    if (a == QLatin1String("O"))
        return QStringLiteral("[   ] Clinica               [ X ] Obstetrica");
    if (a == QLatin1String("C"))
        return QStringLiteral("[ X ] Clinica               [   ] Obstetrica");
    return QStringLiteral("[      ] Clinica               [      ] Obstetrica");
}

// Gives just the box; the caller appends the conduct's text. "S" marks it, and another value or an
// empty one leaves it blank.
QString CaixaCondutaFicha(const QString& flag)
{
    return flag.trimmed() == QLatin1String("S") ? QStringLiteral("[ X ] ") : QStringLiteral("[   ] ");
}

QString CorRacaFicha(const QString& cor)
{
    // Two code families are accepted: letters print the bare word, as "P" gives "PARDO", and
    // digits print the code with it, as "1" gives "1-BRANCA". A code outside the table, such as
    // "6", yields an empty text.
    static const QMap<QString, QString> cores = {
        {QStringLiteral("P"), QStringLiteral("PARDO")},          {QStringLiteral("B"), QStringLiteral("BRANCO")},
        {QStringLiteral("N"), QStringLiteral("NEGRO")},          {QStringLiteral("A"), QStringLiteral("AMARELA")},
        {QStringLiteral("I"), QStringLiteral("INDIGINA")},       {QStringLiteral("S"), QStringLiteral("SEM INFORMACAO")},
        {QStringLiteral("1"), QStringLiteral("1-BRANCA")},       {QStringLiteral("2"), QStringLiteral("2-PRETA")},
        {QStringLiteral("3"), QStringLiteral("3-PARDA")},        {QStringLiteral("4"), QStringLiteral("4-AMARELA")},
        {QStringLiteral("5"), QStringLiteral("5-INDIGENA")},     {QStringLiteral("9"), QStringLiteral("9-SEM INFORMAÇÃO")}};
    return cores.value(cor.trimmed());
}

// Creates the controls with placeholder texts; what is visible and what it says is settled in
// Preenche. The header has to come first, because the bar code and the biometry box are added to
// its band.
TFicha_CPS::TFicha_CPS()
{
    namespace x = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("Ficha de Atendimento");
    page.setPaper(report::Paper::A4);
    previewMinimizeButton = false;
    const qreal w = page.contentWidth() / px(1);
    cabecalho = CriaCabecalhoFicha(*this, QStringLiteral("Ficha de Atendimento"), true);
    codigoBarras = x::codigoBarrasFicha(cabecalho);
    caixaBiometria = cabecalho.banda->add<report::Shape>(QRectF(px(340), px(76), px(150), px(36)), report::ShapeType::Rectangle);
    biometria = cabecalho.banda->addLabel(QRectF(px(345), px(78), px(140), px(14)), QStringLiteral("Sem Biometria"));
    guiaBiometria = cabecalho.banda->addLabel(QRectF(px(345), px(94), px(140), px(14)), QString());
    guiaBiometria->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    guiaBiometria->name = QStringLiteral("GuiaBiometria");

    corpo = addBand(report::BandType::Title, px(196));
    corpo->name = QStringLiteral("Corpo");
    CaixaFicha(corpo, 0, 0, w, 92, QStringLiteral(" Paciente "));
    CaixaFicha(corpo, 0, 94, w * 0.6, 96, QStringLiteral(" Documento "));
    CaixaFicha(corpo, w * 0.6 + 4, 94, w * 0.4 - 4, 96, QStringLiteral("Convênio"));
    prontAmb = corpo->addLabel(QRectF(px(500), px(7), px(120), px(14)), QString());
    prontInt = corpo->addLabel(QRectF(px(630), px(7), px(120), px(14)), QString());
    // Left edges of the second column: m for the patient box, just past the middle of the page,
    // and c for the fields inside the "Convênio" box.
    const qreal m = w / 2 + 10, c = w * 0.6 + 10;
    const struct {
        qreal x, y, wl, wv;
        const char* legenda;
        const char* nome;
    } linhas[] = {
        {6, 14, 35, 300, "Nome:", "NOME"},           {340, 14, 0, 60, "", "CODIGOPAC"},
        {6, 28, 30, 70, "Nasc:", "NASC"},             {110, 28, 35, 200, "Idade:", "IDADE"},
        {6, 42, 50, 300, "Segurado", "SEGUNDONOME"},  {m, 42, 50, 100, "Telefone:", "TELEFONE"},
        {m + 160, 42, 30, 100, "Cel.:", "CELULAR"},   {6, 56, 30, 300, "Mãe:", "MAE"},
        {m, 56, 42, 150, "Natural:", "NATURALIDADE"}, {6, 70, 52, 600, "Endereço:", "ENDERECO"},
        {6, 108, 55, 150, "Matricula:", "MATCNS"},    {6, 122, 85, 140, "Doc. Identidade:", "IDENTIDADE"},
        {6, 136, 40, 140, "C.P.F.:", "CPF"},          {6, 150, 35, 150, "Guia:", "GUIA"},
        {200, 150, 65, 120, "Autorização:", "AUTORIZA"}, {6, 164, 50, 150, "Trabalho:", "TRABALHO1"},
        {200, 164, 55, 150, "Profissão:", "TRABALHO"}, {c, 108, 0, 250, "", "CONVENIO"},
        {c, 122, 45, 200, "Produto", "PRODUTO"},      {c, 136, 35, 200, "Plano", "PLANO"},
        {c, 150, 110, 100, "Cod. Credenciamento", "CODCRED"}, {c, 164, 30, 200, "CNS", "CARTAO"},
        {c, 178, 40, 50, "", "GRUPOSUS"},             {c + 50, 178, 90, 100, "Codigo Principal", "PRINCIPAL"},
    };
    for (const auto& l : linhas)
        campos.campo(corpo, l.x, l.y, l.wl, l.wv, QString::fromUtf8(l.legenda), QString::fromLatin1(l.nome),
                     QLatin1String(l.nome) == QLatin1String("NOME"));
    // These two are kept apart because Preenche changes them directly: the caption of the second
    // name line varies, and the plan's text can be replaced by the caller.
    segundoNome = campos.legendas.value(QStringLiteral("SEGUNDONOME"));
    w_Plano = campos.valores.value(QStringLiteral("PLANO"));
    QRMemo1 = corpo->add<report::Memo>(QRectF(0, px(196), px(w), px(25)));
    QRMemo1->name = QStringLiteral("QRMemo1");
    QRMemo1->enabled = false;
    // Only 2 high at rest and placed at the foot of the boxes; autoStretch makes it grow with the
    // lines Preenche gives it.
    emergencias = corpo->add<report::Memo>(QRectF(0, px(194), px(w), px(2)));
    emergencias->name = QStringLiteral("Emergencias");
    emergencias->autoStretch = true;
    emergencias->font = report::font(QStringLiteral("Arial"), 8, report::Bold);

    // The page the professional fills by hand.
    report::Band* folha = corpo->addChild(px(578));
    folha->name = QStringLiteral("Folha");
    // The handwriting lines begin 30 below a section's caption and repeat at intervals of 20. The
    // first section, at 0, gets six of them, at 30, 50, 70, 90, 110 and 130.
    const struct {
        qreal y;
        const char* legenda;
    } barras[] = {{0, "Atendimento Médico"}, {170, "Resumo de Exame Físico"}, {330, "Conclusão Diagnostica"}, {430, "Condutas"}};
    for (const auto& b : barras) {
        report::Label* l = folha->addLabel(QRectF(0, px(b.y), px(300), px(16)), QString::fromUtf8(b.legenda));
        l->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
        // The order of insertion matters: Preenche rewrites the captions at positions 0 and 1, so
        // the first two sections have to stay first in this list.
        secoes << l;
        for (qreal y = b.y + 30; y < b.y + 150 && y < 570; y += 20)
            folha->add<report::Shape>(QRectF(0, px(y), px(w), px(2)), report::ShapeType::HorizontalLine);
    }
    secoes << folha->addLabel(QRectF(px(320), px(170), px(380), px(16)),
                              QStringLiteral("Acidente: [   ] 0-Trabalho  1-Trânsito  2-Outros"));
    secoes << folha->addLabel(QRectF(px(w - 120), px(330), px(50), px(16)), QStringLiteral("CID-10"));
    // The risk box and the colour legend occupy the same stretch at the top right: the box starts
    // at w - 200, and the last colour square lies at w - 420 + 4 * 84 = w - 84. Preenche therefore
    // enables at most one of the two.
    risco << folha->add<report::Shape>(QRectF(px(w - 200), 0, px(200), px(18)), report::ShapeType::Rectangle);
    risco << folha->addLabel(QRectF(px(w - 196), px(2), px(196), px(14)), QStringLiteral("Risco  [ ] Baixo  [ ] Médio  [ ] Alto"));
    const char* cores[] = {"Verde", "Azul", "Amarelo", "Vermelho", "Laranja"};
    const QColor tons[] = {Qt::green, Qt::blue, Qt::yellow, Qt::red, QColor(255, 140, 0)};
    for (int i = 0; i < 5; ++i) {
        auto* q = folha->add<report::Shape>(QRectF(px(w - 420 + i * 84), px(2), px(12), px(12)), report::ShapeType::Rectangle);
        q->brush = tons[i];
        legenda << q << folha->addLabel(QRectF(px(w - 404 + i * 84), px(2), px(66), px(14)), QString::fromLatin1(cores[i]));
    }

    report::Band* fim = addBand(report::BandType::Summary, px(90));
    fim->name = QStringLiteral("Assinaturas");
    linhaMedico = fim->add<report::Shape>(QRectF(0, px(40), px(265), px(4)), report::ShapeType::HorizontalLine);
    w_Medico = fim->addLabel(QRectF(0, px(46), px(265), px(14)), QStringLiteral("Profissional"));
    w_Medico->alignment = Qt::AlignHCenter;
    w_Medico->name = QStringLiteral("w_Medico");
    w_Cremeb = fim->addLabel(QRectF(0, px(60), px(265), px(14)), QStringLiteral("CRM"));
    w_Cremeb->alignment = Qt::AlignHCenter;
    w_Cremeb->name = QStringLiteral("w_Cremeb");
    linhaDiretor = fim->add<report::Shape>(QRectF(px(w - 265), px(40), px(265), px(4)), report::ShapeType::HorizontalLine);
    diretor = fim->addLabel(QRectF(px(w - 265), px(46), px(265), px(14)), QStringLiteral("Diretor Médico"));
    diretor->alignment = Qt::AlignHCenter;
    linhaPaciente = fim->add<report::Shape>(QRectF(px(w / 2 - 130), px(40), px(260), px(4)), report::ShapeType::HorizontalLine);
    assinaturaPaciente = fim->addLabel(QRectF(px(w / 2 - 130), px(46), px(260), px(14)),
                                       QStringLiteral("Assinatura do Paciente/Responsável"));
    assinaturaPaciente->alignment = Qt::AlignHCenter;
    rodape = CriaRodapeFicha(*this, QStringLiteral("Mod. Recepção"));
}

// Writes one attendance into the sheet. The shared header and patient fills run first and the
// specific values follow, so that where both touch the same control the later one stays.
void TFicha_CPS::Preenche(const DadosFicha& d)
{
    namespace x = WS_UNIDADE;
    using report::px;
    PreencheCabecalhoFicha(cabecalho, d, true);
    // An attendance still open gets blanks to be completed by hand in place of the exit date and
    // time. This has to follow the header fill, whose texts it replaces.
    if (d.atendimento.value(QStringLiteral("DATASAIDA")).isNull()) {
        cabecalho.saida->caption = QStringLiteral("___/___/___");
        cabecalho.horaSaida->caption = QStringLiteral("      :");
    }
    cabecalho.titulo->caption = acompanhamento ? QStringLiteral("Ficha de Acompanhamento") : QStringLiteral("Ficha de Atendimento");
    campos.preenchePaciente(d, true);
    campos.poe(QStringLiteral("ENDERECO"), EnderecoFicha(d, true));
    campos.poe(QStringLiteral("IDADE"), x::idadeFicha(d));
    campos.poe(QStringLiteral("CPF"), d.pac("A_CPF"));
    for (const char* c : {"TRABALHO1", "CARTAO"})
        campos.poe(QString::fromLatin1(c), d.pac(c));
    for (const char* c : {"PRODUTO", "PLANO", "GRUPOSUS", "PRINCIPAL"})
        campos.poe(QString::fromLatin1(c), d.cps(c));

    // Guide and authorization as the plan shows them; the credential only when there is one.
    const bool semGuia = d.conv("MOSTRAGUIA").trimmed() == QLatin1String("1");
    // The value "1" in MOSTRAGUIA hides the guide and the authorization, captions included;
    // another value or an empty one shows them.
    for (const char* c : {"GUIA", "AUTORIZA"}) {
        campos.valores.value(QString::fromLatin1(c))->enabled = !semGuia;
        campos.legendas.value(QString::fromLatin1(c))->enabled = !semGuia;
    }
    const bool comCredencial = !d.conv("CODCRED").trimmed().isEmpty();
    campos.valores.value(QStringLiteral("CODCRED"))->enabled = comCredencial;
    campos.legendas.value(QStringLiteral("CODCRED"))->enabled = comCredencial;

    x::codigoBarrasAtendimentoFicha(codigoBarras, codigocps);
    x::prontuariosFicha(prontAmb, prontInt, d);

    // The biometry box of the plans that ask for it, when the guide was not issued by
    // the biometric reader ("100", "200").
    const QString guia = d.cps("A_GUIA");
    // All conditions must hold: the plan's parameter is "S", the sheet is not a follow-up, and the
    // guide starts with neither prefix. A guide beginning "100" suppresses the box, one beginning
    // "210" shows it, and so does an empty guide, because its first three characters match
    // neither.
    const bool semBiometria =
        BuscaParametroSistema(QStringLiteral("CONVENIO") + d.cps("CONVENIO"), QStringLiteral("ExibirInfoBiometria")).trimmed() ==
            QLatin1String("S") &&
        !acompanhamento && guia.left(3) != QLatin1String("100") && guia.left(3) != QLatin1String("200");
    caixaBiometria->enabled = biometria->enabled = guiaBiometria->enabled = semBiometria;
    guiaBiometria->caption = guia;
    // The title gives way to the biometry box, which starts at 340: its left edge is at 110 - 70 =
    // 40 with the box and at 182 - 70 = 112 without it.
    cabecalho.titulo->geometry.moveLeft(px(semBiometria ? 110 : 182) - px(70));

    // The second name line: the civil name beside a social name.
    const bool social = !d.pac("APELIDO").trimmed().isEmpty();
    // Caption and value must follow the same condition, otherwise the insured person's name would
    // appear under "Nome" or the patient's under "Segurado".
    segundoNome->caption = social ? QStringLiteral("Nome") : QStringLiteral("Segurado");
    campos.poe(QStringLiteral("SEGUNDONOME"), social ? d.pac("A_NOME") : d.pac("SEGURADO"));

    // Recent emergency visits.
    const QList<EmergenciaRecente> visitas = EmergenciasRecentes(d.atendimento.value(QStringLiteral("CODIGOPAC")).toInt(), codigocps);
    // The lines of an earlier fill are dropped first. The notice is printed whenever the list has
    // entries, while entries with a zero quantity get no line of their own; a line holds the first
    // three letters of the specialty, a hyphen and the date.
    emergencias->lines.clear();
    if (!visitas.isEmpty()) {
        emergencias->lines << kAvisoEmergenciasRecentes;
        for (const EmergenciaRecente& e : visitas)
            if (e.quantidade > 0)
                emergencias->lines << e.especialidade.left(3) + QStringLiteral("-") + e.data.toString(QStringLiteral("dd/MM/yyyy"));
    }
    // The items' list under the boxes when the caller asked for the taller body.
    const qreal base = visitas.isEmpty() ? 196 : 216;
    // 173 is the threshold: a larger alturaCorpo shows the list and adds the excess to the body.
    // With 273 and no visits the body is 196 + 100 = 296 high; with visits the base is 216 and the
    // height 316, the list moving down by the same 20.
    const bool comItens = alturaCorpo > 173;
    QRMemo1->enabled = comItens;
    QRMemo1->lines = comItens ? itens : QStringList();
    QRMemo1->geometry.moveTop(px(base));
    corpo->height = px(base + (comItens ? alturaCorpo - 173 : 0));
    // A plan text supplied by the caller replaces the attendance's own, so this must come after
    // PLANO was written above.
    if (plano)
        w_Plano->caption = *plano;

    const bool semEndereco = SimFicha("fatendEndTel");
    for (const char* c : {"ENDERECO", "NATURALIDADE", "CELULAR"}) {
        campos.valores.value(QString::fromLatin1(c))->enabled = !semEndereco;
        campos.legendas.value(QString::fromLatin1(c))->enabled = !semEndereco;
    }

    // The hand-fill captions: off on the follow-up sheet; the legend where the
    // installation classifies by colour.
    const bool legendaRisco = SimFicha("FichaCPSLegendaRisco");
    for (report::Label* l : std::as_const(secoes))
        l->enabled = !acompanhamento;
    // Where the legend is used, the first section becomes the risk classification and the medical
    // attendance moves to the second, taking the place of the physical examination caption. Both
    // branches are written so that a change of the parameter takes effect at the next fill.
    secoes.at(0)->caption = legendaRisco ? QStringLiteral("Classificação de Risco") : QStringLiteral("Atendimento Médico");
    secoes.at(1)->caption = legendaRisco ? QStringLiteral("Atendimento Médico") : QStringLiteral("Resumo de Exame Físico");
    for (report::Control* c : std::as_const(risco))
        c->enabled = !legendaRisco && !acompanhamento;
    for (report::Control* c : std::as_const(legenda))
        c->enabled = legendaRisco && !acompanhamento;

    // The professional: outpatient attendances, or any with nomemedicoemerg; on the
    // follow-up sheet the installation's [atendimento] assinaturamedacompanhamento decides.
    w_Medico->caption = QStringLiteral("Profissional");
    w_Cremeb->caption = QStringLiteral("CRM");
    const ProfissionalFicha p = LeProfissionalFicha(d.atendimento.value(QStringLiteral("MEDRESP")));
    // When no professional is found the generic captions set just above remain, so a name from an
    // earlier fill is not printed on this sheet.
    if (p.encontrado) {
        w_Medico->caption = p.nome;
        w_Cremeb->caption = ConselhoFicha(p, true, QStringLiteral(":"));
    }
    const AssinaturasFicha assinaturas = LeAssinaturasFicha();
    bool comMedico = d.cps("CODIGOPLA").toInt() == 1 || SimFicha("nomemedicoemerg");
    if (acompanhamento)
        comMedico = assinaturas.medicoAcompanhamento;
    w_Medico->enabled = w_Cremeb->enabled = comMedico;
    // On the attendance sheet the signature line is printed even when the name is hidden, leaving
    // room for a signature by hand; on the follow-up sheet line and name appear or vanish
    // together.
    linhaMedico->enabled = !acompanhamento || comMedico;
    linhaDiretor->enabled = diretor->enabled = assinaturas.diretor;
    linhaPaciente->enabled = assinaturaPaciente->enabled = assinaturas.paciente;
    rodape.atendente->caption = AtendenteAtualFicha();
}

// Lays out the obstetric sheet: the shared patient block, then one tall child band with fixed
// positions for complaint, pregnancy data, examination, diagnosis and conduct. The text areas have
// fixed heights, so enlarging one means shifting what lies below it.
TFicha_CPSJq::TFicha_CPSJq()
{
    namespace x = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("Ficha de Pronto Atendimento");
    page.setPaper(report::Paper::A4);
    const qreal w = page.contentWidth() / px(1);
    cabecalho = CriaCabecalhoFicha(*this, QStringLiteral("Ficha de Pronto Atendimento"), false);
    codigoBarras = x::codigoBarrasFicha(cabecalho);
    report::Band* corpo = WS_UNIDADE::blocoPacienteJq(*this, campos, prontAmb, prontInt, false);

    report::Band* folha = corpo->addChild(px(632));
    folha->name = QStringLiteral("Folha");
    const auto barra = [&](qreal y, const QString& t) {
        folha->addLabel(QRectF(0, px(y), px(300), px(16)), t)->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    };
    // Positions are relative to the child band. The complaint, for instance, starts at 18 and is
    // 71 high, ending at 89, just above the next caption at 92.
    const auto texto = [&](qreal y, qreal h, const char* nome) {
        auto* m = folha->add<report::Memo>(QRectF(0, px(y), px(w), px(h)));
        m->name = QString::fromLatin1(nome);
        return m;
    };
    barra(0, QStringLiteral("Queixa Principal"));
    queixa = texto(18, 71, "ATENDIMENTO");
    barra(92, QStringLiteral("Gestação"));
    // Apart from ALTORISCO, which is derived from the attendance, these names are also the
    // CPSPARTO columns from which Preenche takes the values.
    const struct {
        qreal x, y, wl, wv;
        const char* legenda;
        const char* nome;
    } gestacao[] = {
        {0, 110, 32, 80, "DUM:", "DUM"},        {120, 110, 22, 80, "IG:", "IG"},     {230, 110, 30, 80, "DPP:", "DPP"},
        {350, 110, 65, 80, "DPP p/ USG:", "DPPUSG"}, {500, 110, 55, 40, "Alto Risco:", "ALTORISCO"},
        {0, 126, 20, 60, "G:", "CAMPOG"},       {90, 126, 25, 60, "PN:", "PN"},      {190, 126, 25, 60, "PC:", "PC"},
        {290, 126, 20, 60, "A:", "CAMPOA"},     {380, 144, 25, 80, "TA:", "TA"},     {500, 144, 70, 60, "Temperatura:", "TEMPERATURA"},
    };
    for (const auto& l : gestacao)
        campos.campo(folha, l.x, l.y, l.wl, l.wv, QString::fromUtf8(l.legenda), QString::fromLatin1(l.nome));
    folha->addLabel(QRectF(0, px(144), px(60), px(14)), QStringLiteral("Avaliação: "));
    avaliacao = folha->addLabel(QRectF(px(60), px(144), px(300), px(14)), QString());
    avaliacao->name = QStringLiteral("Avaliacao");
    barra(164, QStringLiteral(" Exame Físico"));
    exame = texto(182, 141, "EXAME");
    barra(328, QStringLiteral("Conclusão Diagnostica"));
    campos.campo(folha, w - 120, 328, 30, 90, QStringLiteral("CID:"), QStringLiteral("A_CID"));
    diagnostico = texto(346, 72, "DIAGNOSTICO");
    barra(424, QStringLiteral("Conduta"));
    qreal y = 442;
    // Rows start at 442 and are 18 apart; the labels are stored by column so that Preenche can put
    // the mark in front of each text.
    for (const auto& [coluna, rotulo] : WS_UNIDADE::condutasObstetricas()) {
        report::Label* l = folha->addLabel(QRectF(0, px(y), px(w), px(14)), rotulo);
        l->name = coluna;
        condutas.insert(coluna, l);
        y += 18;
    }
    // Printed over the gap in the third conduct's text, whose row is at 442 + 2 * 18 = 478.
    campos.campo(folha, 215, 478, 0, 40, QString(), QStringLiteral("LEITOOBSHORAS"));
    report::Band* fim = addBand(report::BandType::Summary, px(60));
    fim->add<report::Shape>(QRectF(px(w / 2 - 130), px(30), px(260), px(4)), report::ShapeType::HorizontalLine);
    fim->addLabel(QRectF(px(w / 2 - 130), px(36), px(260), px(14)), QStringLiteral("Assinatura/Carimbo"))->alignment =
        Qt::AlignHCenter;
    rodape = CriaRodapeFicha(*this, QStringLiteral("Mod. Obstetrícia"));
}

// Combines three sources: the patient, the attendance and the obstetric record. The patient block
// goes first because it clears all fields, the obstetric ones among them.
void TFicha_CPSJq::Preenche(const DadosFicha& d)
{
    namespace x = WS_UNIDADE;
    PreencheCabecalhoFicha(cabecalho, d, true);
    x::preencheBlocoPacienteJq(campos, prontAmb, prontInt, d);
    // A value other than "S" prints "Não", an empty one included, so the sheet does not tell an
    // unanswered question from a negative answer.
    campos.poe(QStringLiteral("ALTORISCO"), d.cps("ALTORISCOGESTANTE").trimmed() == QLatin1String("S") ? QStringLiteral("Sim")
                                                                                                     : QStringLiteral("Não"));
    queixa->lines = QStringList{d.textoCps("ATENDIMENTO")};
    exame->lines = QStringList{d.textoCps("EXAME")};
    diagnostico->lines = QStringList{d.textoCps("DIAGNOSTICO")};
    x::codigoBarrasAtendimentoFicha(codigoBarras, codigocps);

    // The obstetric record: every box set on every print, empty without a record.
    const QVariantMap parto = LinhaFicha(QStringLiteral("SELECT * FROM CPSPARTO WHERE CODIGOCPS = :CODIGOCPS"),
                                         {{QStringLiteral("CODIGOCPS"), codigocps}});
    const auto p = [&parto](const char* c) { return ValorFicha(parto.value(QString::fromLatin1(c))); };
    for (const char* c : {"DUM", "IG", "DPP", "DPPUSG", "CAMPOG", "PN", "PC", "CAMPOA", "TA", "TEMPERATURA", "LEITOOBSHORAS"})
        campos.poe(QString::fromLatin1(c), p(c));
    avaliacao->caption = AvaliacaoObstetricaFicha(p("AVALIACAO"));
    // The caption is rebuilt from the original text instead of being extended, so marks do not
    // pile up when the sheet is filled more than once.
    for (const auto& [coluna, texto] : WS_UNIDADE::condutasObstetricas())
        condutas.value(coluna)->caption = CaixaCondutaFicha(p(coluna.toLatin1().constData())) + texto;
    rodape.atendente->caption = AtendenteAtualFicha();
}

// Lays out the oncology sheet as a chain of child bands under the patient block: one of fixed
// height for the measurements, then one for each long text.
TFicha_CPSOnco::TFicha_CPSOnco()
{
    namespace x = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("Ficha de Atendimento Oncologico");
    page.setPaper(report::Paper::A4);
    const qreal w = page.contentWidth() / px(1);
    cabecalho = CriaCabecalhoFicha(*this, title, false);
    codigoBarras = x::codigoBarrasFicha(cabecalho);
    // Replaces the EAN-13 chosen by the shared helper, since Preenche supplies the plain
    // attendance number here and not a twelve-digit text.
    codigoBarras->symbology = report::Symbology::Code128;
    report::Band* corpo = WS_UNIDADE::blocoPacienteJq(*this, campos, prontAmb, prontInt, true);
    report::Band* onco = corpo->addChild(px(40));
    onco->name = QStringLiteral("Oncologia");
    const struct {
        qreal x, y, wl, wv;
        const char* legenda;
        const char* nome;
    } valores[] = {
        {0, 2, 25, 60, "TA:", "TA"},          {95, 2, 70, 50, "Temperatura:", "TEMPERATURA"},
        {225, 2, 25, 50, "SC:", "SC"},        {305, 2, 35, 50, "Peso:", "PESO"},
        {400, 2, 40, 50, "Altura:", "ALTURA"}, {0, 18, 50, 250, "Alergias", "MEDICACOES"},
        {310, 18, 75, 250, "Carcinogenos:", "CARCINOGENOS"},
    };
    for (const auto& l : valores)
        campos.campo(onco, l.x, l.y, l.wl, l.wv, QString::fromUtf8(l.legenda), QString::fromLatin1(l.nome));
    // Each text has a band of its own with a stretching memo. The memo's name is both the CPSONCO
    // column and the key in textos, so adding a pair here is enough for Preenche to fill it too.
    for (const auto& [coluna, legenda] : std::initializer_list<std::pair<const char*, const char*>>{
             {"QUEIXAP", "Queixa Principal"}, {"HMA", " HMA "}, {"DIAGNOSTICO", "Conclusão Diagnostica"}, {"CONDUTA", "Conduta"}}) {
        report::Band* b = onco->addChild(px(36));
        b->addLabel(QRectF(0, 0, px(300), px(16)), QString::fromUtf8(legenda))->font =
            report::font(QStringLiteral("Arial"), 9, report::Bold);
        auto* m = b->add<report::Memo>(QRectF(0, px(18), px(w), px(16)));
        m->autoStretch = true;
        m->name = QString::fromLatin1(coluna);
        textos.insert(m->name, m);
    }
    report::Band* fim = addBand(report::BandType::Summary, px(60));
    campos.campo(fim, 0, 10, 30, 80, QStringLiteral("CID:"), QStringLiteral("A_CID"));
    fim->add<report::Shape>(QRectF(px(w / 2 - 130), px(30), px(260), px(4)), report::ShapeType::HorizontalLine);
    fim->addLabel(QRectF(px(w / 2 - 130), px(36), px(260), px(14)), QStringLiteral("Assinatura/Carimbo"))->alignment =
        Qt::AlignHCenter;
    rodape = CriaRodapeFicha(*this, QStringLiteral("Mod. Oncologia"));
}

// Needs two keys set beforehand: codigocps for the bar code and indiceOnco for the oncology
// record, which is looked up by its own INDICE and not by the attendance number.
void TFicha_CPSOnco::Preenche(const DadosFicha& d)
{
    namespace x = WS_UNIDADE;
    PreencheCabecalhoFicha(cabecalho, d, true);
    x::preencheBlocoPacienteJq(campos, prontAmb, prontInt, d);
    // Code 128 carries the number as it is.
    codigoBarras->text = QString::number(codigocps);
    const QVariantMap o = LinhaFicha(QStringLiteral("SELECT * FROM CPSONCO WHERE INDICE = :INDICE"),
                                     {{QStringLiteral("INDICE"), indiceOnco}});
    for (const char* c : {"TA", "SC", "MEDICACOES", "CARCINOGENOS"})
        campos.poe(QString::fromLatin1(c), ValorFicha(o.value(QString::fromLatin1(c))).trimmed());
    // Measurements are printed with a decimal comma: "36.5" becomes "36,5". The replacement
    // affects every point in the text.
    for (const char* c : {"TEMPERATURA", "PESO", "ALTURA"})
        campos.poe(QString::fromLatin1(c), ValorFicha(o.value(QString::fromLatin1(c))).replace(QLatin1Char('.'), QLatin1Char(',')));
    // All the memos are rewritten on each fill, so a text from the previous record does not stay
    // behind.
    for (auto it = textos.begin(); it != textos.end(); ++it)
        it.value()->lines = QStringList{ValorFicha(o.value(it.key()))};
    rodape.atendente->caption = AtendenteAtualFicha();
}
