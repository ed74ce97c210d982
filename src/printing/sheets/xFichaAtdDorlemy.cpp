/*
 * Lays out a two-sided attendance sheet and fills its front from one attendance. Most boxes and
 * lines are for handwriting, but the trauma row is crossed by the program, so its grid and its
 * mark are kept from the constructor for Preenche to use. The holder's line is also kept apart,
 * because its caption, value and position depend on a setting. Both sides are built by passing y
 * from block to block, and the final y sets the height of the band. The back repeats one block for
 * each professional and takes no data.
 */
#include "printing/sheets/xFichaAtdDorlemy.h"

#include "printing/sheets/xValoresFichaPosto.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// The back page's blocks: each professional's pre-printed SUS procedures to tick and
// the signature line.
qreal blocoVersoDorlemy(report::Band* b, qreal y, qreal w, const QString& titulo, int procedimentos)
{
    using report::px;
    TextoFicha(b, 0, y, w, titulo, 9, report::Bold);
    y += 16;
    GradeFicha g;
    // The loop advances y together with i, so y ends just below the last line: three procedures
    // take 45 units after the 16 of the title.
    for (int i = 0; i < procedimentos; ++i, y += 15)
        g.opcao(b, 0, y, w, QStringLiteral("Procedimento SUS: ______________________________"));
    y = AreaManuscritaFicha(b, y, w, QStringLiteral("Evolução:"), 3);
    b->add<report::Shape>(QRectF(px(w - 260), px(y + 20), px(260), px(2)), report::ShapeType::HorizontalLine);
    TextoFicha(b, w - 260, y + 24, 260, QStringLiteral("Assinatura / Carimbo"))->alignment = Qt::AlignHCenter;
    // The signature caption starts at y + 24, so 44 leaves 20 units for it before the next block's
    // title.
    return y + 44;
}

}  // namespace WS_UNIDADE
}  // namespace

TFichaAtdDorlemy::TFichaAtdDorlemy()
{
    namespace x = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("Ficha de Atendimento");
    const qreal w = PaginaA4Ficha();
    cabecalho = CriaCabecalhoFicha(*this, title, false);

    // Provisional height; the real one is set from y after the last line of the body.
    detalhe = addBand(report::BandType::Detail, px(700));
    detalhe->name = QStringLiteral("Detalhe");
    detalhe->forceNewPage = true;
    CaixaFicha(detalhe, 0, 0, w, 106, QStringLiteral(" Paciente "));
    const qreal m = w / 2 + 10;
    const CamposFicha::Linha linhas[] = {
        {6, 14, 35, 300, "Nome:", "NOME"},              {m + 100, 14, 55, 80, "Prontuário:", "CODIGOPAC"},
        {6, 28, 30, 70, "Nasc:", "NASC"},               {120, 28, 35, 120, "Idade:", "IDADE"},
        {m, 28, 30, 80, "Sexo:", "SEXO"},               {6, 56, 30, 300, "Mãe:", "MAE"},
        {m, 42, 30, 150, "CPF:", "CPF"},                {m, 56, 60, 150, "Cartão SUS:", "CNS"},
        {6, 70, 52, 640, "Endereço:", "ENDERECO"},      {6, 84, 50, 100, "Telefone:", "TELEFONE"},
        {170, 84, 40, 100, "Celular:", "CELULAR"},
    };
    campos.campos(detalhe, linhas, "NOME");
    // The caption changes with a setting, so this line is not in the table above. Its value field
    // has no caption of its own and starts at 56, where this label ends (6 plus 50).
    legendaSegurado = TextoFicha(detalhe, 6, 42, 50, QStringLiteral("Segurado:"));
    legendaSegurado->name = QStringLiteral("LegendaSegurado");
    campos.campo(detalhe, 56, 42, 0, 280, QString(), QStringLiteral("SEGURADO"));

    qreal y = 112;
    // This row goes into the member grid and not into the local g used for the rows below, because
    // Preenche needs the places of its boxes to put the cross. The order of the three options
    // matters too: the accident indication is turned into a choice among them.
    y = trauma.linha(detalhe, 0, y, 60, 120, QStringLiteral("Trauma:"),
                     {QStringLiteral("Acidente Transito"), QStringLiteral("Acidente Trabalho"), QStringLiteral("Outros")});
    // Created once and without a box; Preenche hands it to CruzaFicha with the grid for each
    // attendance, so no new mark is added per print.
    w_Trauma = MarcaFicha(detalhe, QStringLiteral("w_Trauma"));
    GradeFicha g;
    y = g.linha(detalhe, 0, y, 90, 80, QStringLiteral("Estado Geral:"),
                {QStringLiteral("Bom"), QStringLiteral("Regular"), QStringLiteral("Grave")});
    y = g.linha(detalhe, 0, y, 90, 100, QStringLiteral("Mucosas:"),
                {QStringLiteral("Coradas"), QStringLiteral("Hipocoradas"), QStringLiteral("Hidratadas"),
                 QStringLiteral("Desidratadas")});
    y = g.linha(detalhe, 0, y, 90, 100, QStringLiteral("Extremidades:"),
                {QStringLiteral("Aquecidas"), QStringLiteral("Frias"), QStringLiteral("Cianóticas")});
    y = g.linha(detalhe, 0, y, 90, 100, QStringLiteral("Pupilas:"),
                {QStringLiteral("Isocóricas"), QStringLiteral("Anisocóricas")});
    TextoFicha(detalhe, 0, y, w, QStringLiteral("P.A.: ________  FC: ________  FR: ________  Temp: ________"));
    // The line above is a plain label that does not move y, so its 16 units are added here.
    y = AreaManuscritaFicha(detalhe, y + 16, w, QStringLiteral("Anamnese:"), 4);
    y = g.linha(detalhe, 0, y, 90, 90, QStringLiteral("Exames Físicos:"),
                {QStringLiteral("ACV"), QStringLiteral("AR"), QStringLiteral("ABD"), QStringLiteral("SN"),
                 QStringLiteral("Outros")});
    y = AreaManuscritaFicha(detalhe, y, w, QStringLiteral("Suspeita Diagnóstica:"), 2);
    y = AreaManuscritaFicha(detalhe, y, w, QStringLiteral("Prescrição Médica:"), 5);
    // The texts hold accented letters, so they are read as UTF-8. Each box takes the whole width
    // w, one per line, since the wording is too long for columns.
    for (const char* p : {"Prioridade 0 (Emergência, necessidade de atendimento imediato) ",
                          "Prioridade 1 (Urgência, atendimento o mais rápido possível)",
                          "Prioridade 2 (Urgência de menor complexidade, atendimento prioritário)",
                          "Prioridade 3 (Consulta de baixa complexidade,atendimento por horário de chegada)"}) {
        g.opcao(detalhe, 0, y, w, QString::fromUtf8(p));
        y += 15;
    }
    TextoFicha(detalhe, 0, y + 4, w,
               QStringLiteral("Alta: ____/____/______   Hora: ____:____   (   ) Domicílio   (   ) Transferência   (   ) Óbito"));
    detalhe->height = px(y + 24);

    // A child band of the detail with its own coordinates, starting again from 0. The two
    // signature lines are 300 wide and 20 from either edge, and each caption repeats its line's
    // left and width so that it is centred under it.
    QRSubDetail1 = detalhe->addChild(px(40));
    QRSubDetail1->name = QStringLiteral("QRSubDetail1");
    QRSubDetail1->add<report::Shape>(QRectF(px(20), px(22), px(300), px(2)), report::ShapeType::HorizontalLine);
    TextoFicha(QRSubDetail1, 20, 26, 300, QStringLiteral("Ass. Paciente ou Responsável"))->alignment = Qt::AlignHCenter;
    QRSubDetail1->add<report::Shape>(QRectF(px(w - 320), px(22), px(300), px(2)), report::ShapeType::HorizontalLine);
    TextoFicha(QRSubDetail1, w - 320, 26, 300, QStringLiteral("Assinatura / Carimbo do Médico"))->alignment =
        Qt::AlignHCenter;
    rodape = CriaRodapeFicha(*this, QStringLiteral("Mod. Posto de Saúde 2"));
}

// Writes one attendance into the front. The general fills come first and the sheet's own values
// after them, so that the later ones stand. The field key is not always the column's name: CPF is
// read from A_CPF, and CNS from the patient's MATRICULA.
void TFichaAtdDorlemy::Preenche(const DadosFicha& d)
{
    using report::px;
    PreencheCabecalhoFicha(cabecalho, d, true);
    campos.preenchePaciente(d);
    campos.poe(QStringLiteral("IDADE"), IdadeFichaPosto(d));
    campos.poe(QStringLiteral("CPF"), d.pac("A_CPF"));
    campos.poe(QStringLiteral("CNS"), d.pac("MATRICULA"));
    campos.poe(QStringLiteral("ENDERECO"), EnderecoFichaPosto(d));
    // The holder's line or, where the installation asks, the mother's.
    const bool mae = SimFicha("PersofichaAtedNomeMae");
    legendaSegurado->caption = mae ? QStringLiteral("Mãe: ") : QStringLiteral("Segurado:");
    // The lookup is dereferenced directly, so the constructor must have created the field under
    // this key.
    report::Label* segurado = campos.valores.value(QStringLiteral("SEGURADO"));
    segurado->caption = mae ? d.pac("MAE") : d.pac("SEGURADO");
    // The mother's caption is shorter, so the value moves closer to it: it starts at 6 + 30 + 5 =
    // 41 instead of 6 + 50 + 5 = 61 in design units. The position is worked out from the caption's
    // edge and not from the value's present place, so filling the sheet repeatedly does not make
    // it drift. moveLeft keeps the width.
    segurado->geometry.moveLeft(legendaSegurado->geometry.left() + px(mae ? 30 : 50) + px(5));
    // Depends on the trauma row laid out in the constructor: the indication is read afresh for
    // each attendance and the same mark is used again.
    CruzaFicha(w_Trauma, trauma, AcidenteFicha(d.cps("INDICAACIDENTE")));
    rodape.atendente->caption = AtendenteAtualFicha();
}

// Each block returns the y at which the next one starts. The first is given y + 16 to clear the
// heading line, and the last already includes the room under its signature, so the band needs no
// extra height.
TFichaAtdDorlemyVerso::TFichaAtdDorlemyVerso()
{
    namespace x = WS_UNIDADE;
    using report::px;
    const qreal w = largura_;
    report::Band* corpo = corpo_;
    qreal y = 0;
    TextoFicha(corpo, 0, y, w, QStringLiteral("Médico Plantonista   Código da Atividade: ____________"), 9, report::Bold);
    // The procedure codes each installation ticks are written on the printed stock.
    y = x::blocoVersoDorlemy(corpo, y + 16, w, QStringLiteral("Atendimento Médico"), 3);
    y = x::blocoVersoDorlemy(corpo, y, w, QStringLiteral("Enfermagem"), 2);
    y = x::blocoVersoDorlemy(corpo, y, w, QStringLiteral("Serviço Social"), 1);
    y = x::blocoVersoDorlemy(corpo, y, w, QStringLiteral("Auxiliar / Técnico de Enfermagem"), 3);
    corpo->height = px(y);
}

