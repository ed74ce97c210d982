/*
 * Draws the pre-printed forms that are completed by hand: the payment-responsibility statement,
 * the obstetric sheet and its back, the anaesthesia sheet, the prescription and nursing sheet, and
 * the audiometry form. The constructors do nearly all the work, placing captions, underscores and
 * grids in design pixels inside bands of fixed height, with y carried from block to block by
 * `textos`. The PreencheImpresso methods here only put a few identifying values into the keys the
 * constructors registered. After that the base can switch those values off for a blank form.
 */
#include "printing/sheets/xImpressosEmBranco.h"

#include "printing/sheets/xGradeFicha.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

void linhaH(report::Band* b, qreal x, qreal y, qreal w)
{
    b->add<report::Shape>(QRectF(report::px(x), report::px(y), report::px(w), report::px(2)),
                          report::ShapeType::HorizontalLine);
}

// The caption is centred over the same x and w as the rule, so it stays in the middle of the line.
// A caller needs about 18 pixels below y: 4 plus a text height of 8 * 1.7 = 13.6.
void assinatura(report::Band* b, qreal x, qreal y, qreal w, const QString& texto)
{
    linhaH(b, x, y, w);
    TextoFicha(b, x, y + 4, w, texto)->alignment = Qt::AlignHCenter;
}

// "(   ) a   (   ) b ..." on one line.
QString opcoes(std::initializer_list<const char*> itens)
{
    // Builds plain text for one label: unlike GradeFicha::opcao it keeps no box positions, so
    // CruzaFicha cannot aim a cross at these options. {"Sim", "Não"} gives "(   ) Sim   (   )
    // Não".
    QStringList l;
    for (const char* i : itens)
        l << QStringLiteral("(   ) ") + QString::fromUtf8(i);
    return l.join(QStringLiteral("   "));
}

}  // namespace WS_UNIDADE
}  // namespace

// The statement prints twice on one page, one copy in each 500-pixel half of the 1000-pixel band.
// The standard heading and footer are left out, and each copy carries the company's lines itself.
TRelUrgEmerg::TRelUrgEmerg() : TImpressoAtendimento(QStringLiteral("Emergência/Urgência"), QString(), false)
{
    namespace x = WS_UNIDADE;
    const qreal w = largura();
    report::Band* corpo = banda(1000, "Corpo");
    for (int metade = 0; metade < 2; ++metade) {
        const qreal y0 = metade * 500;
        // Fields are kept in a map by key, so the copies need different ones: the first half
        // registers A_NOME1 and the second A_NOME2. PreencheImpresso relies on the same two
        // suffixes.
        const QString s = QString::number(metade + 1);
        // Adds the half's offset and the suffix, so the positions below are written once, relative
        // to the top of a copy. TextoFicha and textos bypass it, so their y has to include y0
        // already.
        const auto valor = [&](qreal xx, qreal yy, qreal wl, qreal wv, const QString& legenda, const QString& nome) {
            campos.campo(corpo, xx, y0 + yy, wl, wv, legenda, nome + s);
        };
        valor(0, 0, 0, w - 120, QString(), QStringLiteral("RAZAOSOCIAL"));
        valor(0, 16, 55, 330, QStringLiteral("Endereço:"), QStringLiteral("ENDERECO"));
        valor(0, 30, 55, 200, QStringLiteral("Cidade..:"), QStringLiteral("CIDADE"));
        valor(260, 30, 55, 200, QStringLiteral("E-mail..:"), QStringLiteral("EMAIL"));
        valor(0, 44, 55, 150, QStringLiteral("Telefone:"), QStringLiteral("TELEFONE"));
        valor(260, 44, 35, 150, QStringLiteral("CNPJ:"), QStringLiteral("CNPJ"));
        valor(w - 110, 0, 20, 90, QStringLiteral("Nº"), QStringLiteral("CODIGOCPS"));
        TextoFicha(corpo, 0, y0 + 66, w, QStringLiteral("Emergência/Urgência"), 12, report::Bold)->alignment = Qt::AlignHCenter;
        valor(0, 90, 190, w - 200, QStringLiteral("RESPONSÁVEL PELO(A) SENHOR(A):"), QStringLiteral("A_NOME"));
        valor(0, 106, 30, 80, QStringLiteral("CID:"), QStringLiteral("A_CID"));
        valor(150, 106, 30, 80, QStringLiteral("Data:"), QStringLiteral("A_DATAFAT"));
        valor(300, 106, 30, 60, QStringLiteral("Hora:"), QStringLiteral("A_HORA"));
        // From here y is absolute in the band. In the first copy the lines to fill in run from 144
        // to 216, the authorisation from 226 to 254, and the signature rule is at 304; the second
        // copy adds 500 to each. A copy taller than 500 would run into the other or out of the
        // band.
        qreal y = y0 + 128;
        TextoFicha(corpo, 0, y, w, QStringLiteral("RESPONSÁVEL"), 9, report::Bold);
        y = textos(corpo, 0, y + 16, w,
                   {QStringLiteral("NOME: ______________________________________________________________________________"),
                    QStringLiteral("RG: ____________________   CPF: ____________________   TELEFONE: ____________________"),
                    QStringLiteral("Endereço: __________________________________________________________________________"),
                    QStringLiteral("Bairro: ______________________________   Cidade: ______________________________")},
                   8, 0, 18);
        y = textos(corpo, 0, y + 10, w,
                   {QStringLiteral("Autorizo a cobrar da Assistência Médica a qual sou associado(a) as despesas com o atendimento"),
                    QStringLiteral("médico/hospitalar prestado na unidade de emergência/urgência do Hospital.")},
                   9);
        x::assinatura(corpo, w / 2 - 150, y + 50, 300, QStringLiteral("Assinatura do Paciente/Responsável"));
    }
}

void TRelUrgEmerg::PreencheImpresso(const DadosFicha& d)
{
    // Both copies get the same values. This form lists no key in mantidosEmBranco, so a blank
    // print loses the company's values along with the patient's.
    for (const QString& s : {QStringLiteral("1"), QStringLiteral("2")}) {
        for (const char* c : {"RAZAOSOCIAL", "ENDERECO", "CIDADE", "EMAIL", "TELEFONE", "CNPJ"})
            campos.poe(QString::fromLatin1(c) + s, d.emp(c));
        for (const char* c : {"CODIGOCPS", "A_NOME", "A_CID", "A_DATAFAT", "A_HORA"})
            campos.poe(QString::fromLatin1(c) + s, d.cps(c));
    }
}

TFichaObstetrica1::TFichaObstetrica1()
    : TImpressoAtendimento(QStringLiteral("Ficha de Obstetrica"), QStringLiteral("FichaObstetricia1"))
{
    namespace x = WS_UNIDADE;
    const qreal w = largura();
    report::Band* corpo = banda(760, "Corpo");
    qreal y = textos(corpo, 0, 0, w,
                     {QStringLiteral("NOME DA MÃE ______________________________________________   GRUPO SANGUINEO ______  Rh ______"),
                      QStringLiteral("DADOS MATERNOS")},
                     8, report::Bold, 16);
    // Each block starts from the y the previous one returned, so inserting a line moves everything
    // below it. Two lines at a step of 16 gave 32, and these six take it to 128.
    y = textos(corpo, 0, y, w,
               {QStringLiteral("Idade: ______   Altura: ______   Ganho de peso: ______   Gestações: ___  Partos: ___  Abortos: ___"),
                QStringLiteral("Tabagismo: (   ) Sim (   ) Não     Sensibilização: (   ) Sim (   ) Não     Paridade: ______"),
                QStringLiteral("Pré-natal: (   ) Sim (   ) Não   Nº de consultas: ______   Alergias: ____________________________"),
                QStringLiteral("Antecedentes obstétricos: _____________________________________________________________"),
                QStringLiteral("Sorologias: VDRL ______  HIV ______  HBsAg ______  Toxoplasmose ______  Rubéola ______"),
                QStringLiteral("Teste rápido de HIV: (   ) Reagente (   ) Não reagente     Observações: ____________________")},
               8, 0, 16);
    // The title sits 6 pixels below the last block and its lines start 16 under it, hence y + 22
    // in the next call; the newborn's block uses the same spacing.
    TextoFicha(corpo, 0, y + 6, w, QStringLiteral("DADOS DO PARTO"), 9, report::Bold);
    y = textos(corpo, 0, y + 22, w,
               {QStringLiteral("1 - Assistido por: ____________________   2 - Episiotomia: (   ) Sim (   ) Não"),
                QStringLiteral("3 - Anestesia: ____________________   4 - Laceração: (   ) Sim (   ) Não  Grau: ___"),
                QStringLiteral("5 - DUM: ___/___/______   6 - Idade gestacional: ______ semanas"),
                QStringLiteral("7 - Hora da ruptura das membranas: ______   8 - Duração do trabalho de parto: ______"),
                QStringLiteral("9 - Tipo de parto: (   ) Normal (   ) Cesárea (   ) Fórceps   Apresentação: ____________"),
                QStringLiteral("10 - Líquido amniótico: (   ) Claro (   ) Meconial (   ) Sanguinolento"),
                QStringLiteral("11 - Patologia: ______________________________________________"),
                QStringLiteral("12 - Placenta: (   ) Completa (   ) Incompleta   13 - Membranas: (   ) Completas (   ) Incompletas"),
                QStringLiteral("13.1 - Cordão umbilical: nº de vasos ______   13.2 - Circular: (   ) Sim (   ) Não")},
               8, 0, 16);
    TextoFicha(corpo, 0, y + 6, w, QStringLiteral("IDENTIFICAÇÃO DO RECÉM-NASCIDO"), 9, report::Bold);
    y = textos(corpo, 0, y + 22, w,
               {QStringLiteral("Sexo: (   ) M (   ) F   Data: ___/___/______   Hora: ______   Pulseira nº: ______")}, 8, 0, 16);
    x::assinatura(corpo, 20, y + 50, 220, QStringLiteral("Enfermeiro(a)"));
    x::assinatura(corpo, w - 240, y + 50, 220, QStringLiteral("Técnico(a) de Enfermagem"));
}

TFichaObstetrica2::TFichaObstetrica2()
    : TImpressoAtendimento(QStringLiteral("Ficha Obstetrica Verso"), QStringLiteral("FichaObstetricia2"))
{
    namespace x = WS_UNIDADE;
    const qreal w = largura();
    report::Band* corpo = banda(760, "Corpo");
    qreal y = textos(corpo, 0, 0, w,
                     {QStringLiteral("Peso: ______ g   Estatura: ______ cm   Perímetro cefálico: ______   Perímetro torácico: ______")});
    // The first entry heads the caption column, so row 0 is the heading row; the other six hold
    // five signs and the total.
    const char* const sinais[] = {"SINAL", "Batimentos Cardíacos", "Movimentos Respiratórios", "Tônus Muscular",
                                  "Irritabilidade Reflexa", "COR", "TOTAL"};
    const char* const colunas[] = {"0", "1", "2", "1º Minuto", "5º Minuto"};
    // The counts 7 and 5 are the lengths of the two arrays and must change with them, as must the
    // 7 in the advance after the loop.
    for (int i = 0; i < 7; ++i) {
        auto* l = TextoFicha(corpo, 0, y + i * 16, 180, QString::fromUtf8(sinais[i]), 8, i == 0 ? report::Bold : 0);
        l->frame.setAll(true);
        for (int c = 0; c < 5; ++c) {
            // Only row 0 gets text; the other cells are framed empty labels to write in. Columns
            // start at 180, where the caption column ends, and are 70 wide, so the table takes 180
            // + 5 * 70 = 530 pixels.
            auto* v = TextoFicha(corpo, 180 + c * 70, y + i * 16, 70, i == 0 ? QString::fromUtf8(colunas[c]) : QString(), 8,
                                 report::Bold);
            v->frame.setAll(true);
            v->alignment = Qt::AlignHCenter;
        }
    }
    // The loop does not move y, so the table's height is added here: 7 * 16 + 8 = 120 takes y from
    // 14 to 134.
    y += 7 * 16 + 8;
    y = textos(corpo, 0, y, w,
               {QStringLiteral("IV- CUIDADOS REALIZADOS:"), QStringLiteral("V- EXAME NEUROLOGICO (Reflexos)"),
                QStringLiteral("MANOBRAS DE REANIMAÇÃO: "), QStringLiteral("14- AMAMENTAÇÃO: RN COLOCADO NO PEITO AO NASCER?"),
                QStringLiteral("Eliminações: (   ) Diurese (   ) Mecônio     Malformações: ______________________________"),
                QStringLiteral("ENCAMINHAMENTO:   (   ) Alojamento Conjunto   (   ) Berçario"),
                QStringLiteral("Exame físico imediato e Capurro: _______________________________________________")},
               8, report::Bold, 22);
    x::assinatura(corpo, 0, y + 50, 170, QStringLiteral("Enfermeiro(a)"));
    // Half of the 170-pixel width is taken back from the centre, so this signature stays in the
    // middle at any page width while the outer two touch the margins.
    x::assinatura(corpo, w / 2 - 85, y + 50, 170, QStringLiteral("Técnico(a) de Enfermagem"));
    x::assinatura(corpo, w - 170, y + 50, 170, QStringLiteral("Médico(a)"));
}

TFichaAnestesiaPE::TFichaAnestesiaPE() : TImpressoAtendimento(QStringLiteral("Ficha de Anestesia"), QString(), false)
{
    const qreal w = largura();
    report::Band* corpo = banda(1000, "Corpo");
    TextoFicha(corpo, 0, 0, w, QStringLiteral("SUS - Sistema Único de Saúde"), 12, report::Bold)->alignment = Qt::AlignHCenter;
    campos.campo(corpo, 0, 20, 0, w * 0.7, QString(), QStringLiteral("RAZAOSOCIAL"), true);
    // The caption's 35 pixels come out of the 30 percent share, so the value still ends at the
    // right edge.
    campos.campo(corpo, w * 0.7, 20, 35, w * 0.3 - 35, QStringLiteral("CNPJ:"), QStringLiteral("CNPJ"));
    campos.campo(corpo, 0, 38, 50, w * 0.7 - 50, QStringLiteral("Paciente:"), QStringLiteral("A_NOME"));
    campos.campo(corpo, w * 0.7, 38, 55, 80, QStringLiteral("Nº Atend."), QStringLiteral("CODIGOCPS"));
    qreal y = textos(corpo, 0, 58, w,
                     {QStringLiteral("Prontuário: ________   Clínica: ____________   Sala: ______   Leito: ______   Categoria: ________")});
    TextoFicha(corpo, 0, y, 60, QStringLiteral("Posição do paciente"), 7)->wordWrap = true;
    // Prints the scale from 240 down to 20 by twenties: twelve rows of 16 pixels. Changing its
    // bounds also changes the 12 in the advance after the loop.
    for (int v = 240, i = 0; v >= 20; v -= 20, ++i) {
        TextoFicha(corpo, 60, y + i * 16, 30, QString::number(v), 7);
        // The rule is 8 pixels under the row's top, about halfway down the number. It starts at
        // 90, after the position caption (60) and the scale (30), and ends at w - 60, clear of the
        // notes column at w - 55.
        corpo->add<report::Shape>(QRectF(report::px(90), report::px(y + i * 16 + 8), report::px(w - 150), report::px(1)),
                                  report::ShapeType::HorizontalLine);
    }
    TextoFicha(corpo, w - 55, y, 55, QStringLiteral("Anotações"), 7);
    // 12 * 16 + 10 = 202 moves y from 72 to 274, below the grid; the eleven lines that follow at a
    // step of 20 end at 494.
    y += 12 * 16 + 10;
    textos(corpo, 0, y, w,
           {QStringLiteral("Pressão arterial: ____________   Agentes: __________________________________________"),
            QStringLiteral("Sangue: ____________   Técnica: ________________________________________________"),
            QStringLiteral("Complicações: ____________________   Pós-operatório imediato: ____________________"),
            QStringLiteral("Líquidos: _________________________________________________________________________"),
            QStringLiteral("Médico solicitante: ____________________  CRM: __________  CPF: ______________"),
            QStringLiteral("Anestesista: ____________________  CPF: ______________  Data: ___/___/______"),
            QStringLiteral("Auxiliar: ____________________  CPF: ______________   Peso: ______"),
            QStringLiteral("Complicações pré-operatórias: ____________   Estado geral: ____________   Risco: ______"),
            QStringLiteral("Pré-anestesia: ____________  Efeito: ____________  Hora: ______"),
            QStringLiteral("Diagnóstico pré-operatório: ______________________________________________________"),
            QStringLiteral("Cirurgia: _______________________________   Cirurgião: _______________________________")},
           8, 0, 20);
}

void TFichaAnestesiaPE::PreencheImpresso(const DadosFicha& d)
{
    campos.poe(QStringLiteral("RAZAOSOCIAL"), d.emp("RAZAOSOCIAL"));
    campos.poe(QStringLiteral("CNPJ"), d.emp("CNPJ"));
    campos.poe(QStringLiteral("A_NOME"), d.pac("A_NOME"));
    campos.poe(QStringLiteral("CODIGOCPS"), d.cps("CODIGOCPS"));
}

TRPME::TRPME() : TImpressoAtendimento(QStringLiteral("Prescrição Médica e Relatório de Enfermagem"), QString(), false)
{
    // Must come before largura(), which reads the page as it is at that moment; the columns would
    // otherwise be sized for portrait.
    page.orientation = report::Orientation::Landscape;
    const qreal w = largura();
    report::Band* topo = addBand(report::BandType::PageHeader, report::px(90));
    topo->name = QStringLiteral("Titulo");
    campos.campo(topo, 0, 0, 0, w / 2, QString(), QStringLiteral("RAZAOSOCIAL"), true);
    campos.campo(topo, 0, 16, 0, w / 2, QString(), QStringLiteral("ENDERECO"));
    campos.campo(topo, 0, 30, 0, w / 4, QString(), QStringLiteral("CIDADE"));
    campos.campo(topo, w / 4, 30, 0, w / 4, QString(), QStringLiteral("TELEFONE"));
    TextoFicha(topo, w / 2, 0, w / 2, QStringLiteral("Prescrição Médica e Relatório de Enfermagem"), 12, report::Bold);
    TextoFicha(topo, w / 2, 18, 120, QStringLiteral("Modelo 06"));
    TextoFicha(topo, w / 2 + 120, 18, 200, QStringLiteral("SERVIÇO DE ENFERMAGEM"), 8, report::Bold);
    campos.campo(topo, 0, 52, 40, 330, QStringLiteral("NOME:"), QStringLiteral("A_NOME"));
    campos.campo(topo, 380, 52, 85, 80, QStringLiteral("Nº PRONTUÁRIO"), QStringLiteral("CODIGOCPS"));
    campos.campo(topo, 560, 52, 30, 120, QStringLiteral("ENF:"), QStringLiteral("w_Ala"));
    campos.campo(topo, 720, 52, 40, 80, QStringLiteral("LEITO"), QStringLiteral("w_Leito"));
    report::Band* corpo = banda(460, "Corpo");
    // Each column is a fraction of the width, and they add up to 0.08 + 0.42 + 0.1 + 0.08 + 0.08 +
    // 0.24 = 1. A wider column has to take its share from another, or the row passes the right
    // edge.
    const std::pair<const char*, qreal> cols[] = {{"DATA", 0.08},     {"PRESCRIÇÃO MÉDICA", 0.42}, {"Assinatura", 0.1},
                                                  {"RUBRICA", 0.08}, {"ENFERM.", 0.08},           {"APRAZAMENTO DE ENFERMAGEM", 0.24}};
    qreal x = 0;
    for (const auto& [t, f] : cols) {
        auto* l = TextoFicha(corpo, x, 0, w * f, QString::fromUtf8(t), 8, report::Bold);
        l->frame.setAll(true);
        l->alignment = Qt::AlignHCenter;
        x += w * f;
    }
    for (qreal y = 16; y < 450; y += 18)
        WS_UNIDADE::linhaH(corpo, 0, y + 16, w);
    // Drawn here because the empty identifier gives no standard footer. It is not `rodape`, so
    // Preenche does not write the user's name in it.
    report::Band* rod = addBand(report::BandType::PageFooter, report::px(16));
    TextoFicha(rod, 0, 2, 300, QStringLiteral("Workstation Clínica - prontuário eletrônico"), 7);
    // Keeps the company's four lines on a blank form; the name, the number, w_Ala and w_Leito are
    // not listed and go off.
    mantidosEmBranco = {QStringLiteral("RAZAOSOCIAL"), QStringLiteral("ENDERECO"), QStringLiteral("CIDADE"),
                        QStringLiteral("TELEFONE")};
}

void TRPME::PreencheImpresso(const DadosFicha& d)
{
    for (const char* c : {"RAZAOSOCIAL", "ENDERECO", "CIDADE", "TELEFONE"})
        campos.poe(QString::fromLatin1(c), d.emp(c));
    campos.poe(QStringLiteral("A_NOME"), d.pac("A_NOME"));
    campos.poe(QStringLiteral("CODIGOCPS"), d.cps("CODIGOCPS"));
    // These two come from members of the print and not from the attendance, so they have to be set
    // before it runs. On a blank form they are emptied here and then switched off by Preenche as
    // well.
    campos.poe(QStringLiteral("w_Ala"), branco ? QString() : w_Ala);
    campos.poe(QStringLiteral("w_Leito"), branco ? QString() : w_Leito);
}

TFormAudiometria::TFormAudiometria()
    : TImpressoAtendimento(QStringLiteral("Audiologia Ocupacional e Clínica"), QStringLiteral("Ficha_FormularioAudiometria"))
{
    // Replaces the A4 set by the base constructor, and does so before largura() is read so that
    // the two halves are sized for Letter.
    page.setPaper(report::Paper::Letter);
    const qreal w = largura();
    report::Band* corpo = banda(800, "Corpo");
    TextoFicha(corpo, 0, 0, w, QStringLiteral("AUDIÔMETRO: AVS 500"), 8, report::Bold);
    campos.campo(corpo, 0, 16, 40, 300, QStringLiteral("NOME:"), QStringLiteral("A_NOME"));
    campos.campo(corpo, 350, 16, 70, 120, QStringLiteral("IDENTIDADE:"), QStringLiteral("IDENTIDADE"));
    campos.campo(corpo, 0, 32, 55, 280, QStringLiteral("EMPRESA:"), QStringLiteral("TRABALHO"));
    qreal y = textos(corpo, 0, 50, w,
                     {QStringLiteral("IDADE:______________ANOS    D.N:______/______/________    FUNÇÃO: ____________________    "
                                     "DATA:______/______/______"),
                      WS_UNIDADE::opcoes({"Admissional", "Demissional", "Periódico", "Retorno ao Trabalho", "Mudança de Função"})});
    // The nine frequencies are also the grid's columns: 9 * 28 = 252 is the length of the rules
    // below, and 30 + 252 = 282 is where "dB" is written. Adding one changes those numbers and the
    // loop's 9.
    const char* const hertz[] = {"250", "500", "1000", "1500", "2000", "3000", "4000", "6000", "8000"};
    // The same empty grid is drawn twice: pass 0 on the left half of the page for the right ear,
    // pass 1 on the right half for the left ear.
    for (int lado = 0; lado < 2; ++lado) {
        const qreal x0 = lado * (w / 2);
        TextoFicha(corpo, x0, y + 4, w / 2 - 10,
                   lado == 0 ? QStringLiteral("AUDIOGRAMA ORELHA DIREITA") : QStringLiteral("AUDIOGRAMA ORELHA ESQUERDA"), 8,
                   report::Bold)
            ->alignment = Qt::AlignHCenter;
        TextoFicha(corpo, x0, y + 20, 30, QStringLiteral("Hertz"), 6);
        for (int i = 0; i < 9; ++i)
            TextoFicha(corpo, x0 + 30 + i * 28, y + 20, 28, QString::fromLatin1(hertz[i]), 6)->alignment = Qt::AlignHCenter;
        // From -10 to 120 by tens gives fourteen rows of 14 pixels. The rule is 6 pixels below the
        // top of its number, so it runs about level with the text's middle.
        for (int db = -10, i = 0; db <= 120; db += 10, ++i) {
            TextoFicha(corpo, x0, y + 32 + i * 14, 28, QString::number(db), 6);
            corpo->add<report::Shape>(QRectF(report::px(x0 + 30), report::px(y + 38 + i * 14), report::px(252), report::px(1)),
                                      report::ShapeType::HorizontalLine);
        }
        TextoFicha(corpo, x0 + 282, y + 32, 20, QStringLiteral("dB"), 6);
    }
    // Skips the grids: 32 to the first row, fourteen rows of 14 pixels and a gap of 10 make 238,
    // taking y from 78 to 316.
    y += 32 + 14 * 14 + 10;
    y = textos(corpo, 0, y, w,
               {QStringLiteral("MASCARAMENTO"), QStringLiteral("Legenda: O Via aérea OD   X Via aérea OE   < Via óssea OD   > Via óssea OE"),
                QStringLiteral("SRT: ________   IPRF: ________   RECONHECIMENTO FALA: ________"), QStringLiteral("MEATOSCOPIA:"),
                QStringLiteral("CONCLUSÃO:")},
               8, report::Bold, 22);
    WS_UNIDADE::assinatura(corpo, 20, y + 50, 220, QStringLiteral("FONOAUDIÓLOGA"));
    WS_UNIDADE::assinatura(corpo, w - 240, y + 50, 220, QStringLiteral("PACIENTE"));
}

void TFormAudiometria::PreencheImpresso(const DadosFicha& d)
{
    // Only these three patient columns are filled in; the age, birth date, function and date on
    // the form are underscores for handwriting.
    campos.poe(QStringLiteral("A_NOME"), d.pac("A_NOME"));
    campos.poe(QStringLiteral("IDENTIDADE"), d.pac("IDENTIDADE"));
    campos.poe(QStringLiteral("TRABALHO"), d.pac("TRABALHO"));
}
