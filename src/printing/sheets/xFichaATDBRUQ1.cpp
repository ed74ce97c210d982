/*
 * Lays out a two-sided attendance sheet and fills its front from one attendance. The constructors
 * place the fixed texts, tick boxes and empty fields once; Preenche then only writes captions,
 * switches fields on or off and sets the notice, so one sheet object can be filled again for
 * another attendance. Layout runs from top to bottom through a running y, and each band gets its
 * final height from the last y. Positions are plain design units: the layout helpers take them as
 * they are, while geometry set directly on a band or control has to pass through px(). The back
 * page carries no data of the attendance.
 */
#include "printing/sheets/xFichaATDBRUQ1.h"

#include "data/cadastros/xRegrasCadastros.h"
#include "data/xEmergenciasRecentes.h"
#include "printing/sheets/xGradeFicha.h"
#include "printing/sheets/xValoresFichaPosto.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// The blocks the nurse and the physician fill by hand, in the sheet's order; the next y.
qreal blocosClinicosBRUQ1(report::Band* b, qreal y, qreal w)
{
    // The grid is local and is dropped on return, so nothing can mark these boxes later; they are
    // for the pen only. A box that the program has to cross needs a grid kept in the class.
    GradeFicha g;
    y = g.linha(b, 0, y, 60, 108, QStringLiteral("Trauma:"),
                {QStringLiteral("Violência"), QStringLiteral("PAF"), QStringLiteral("PA Branca"),
                 QStringLiteral("Acidente de Trabalho"), QStringLiteral("Acidente de Transito"), QStringLiteral("Outros")});
    y = AreaManuscritaFicha(b, y, w, QStringLiteral("Queixa Principal:"), 2);
    y = g.linha(b, 0, y, 90, 80, QStringLiteral("Estado Geral:"),
                {QStringLiteral("Bom"), QStringLiteral("Regular"), QStringLiteral("Precário")});
    y = g.linha(b, 0, y, 90, 100, QStringLiteral("Mucosas:"),
                {QStringLiteral("Coradas"), QStringLiteral("Hipocoradas"), QStringLiteral("Hidratadas"),
                 QStringLiteral("Desidratadas")});
    y = g.linha(b, 0, y, 90, 100, QStringLiteral("Extremidades:"),
                {QStringLiteral("Aquecidas"), QStringLiteral("Frias"), QStringLiteral("Cianóticas")});
    y = g.linha(b, 0, y, 90, 100, QStringLiteral("Pupilas:"),
                {QStringLiteral("Isocóricas"), QStringLiteral("Anisocóricas"), QStringLiteral("Midríase"),
                 QStringLiteral("Miose")});
    // TextoFicha returns the label and not the next position, so y has to be advanced by hand
    // after each such line, unlike after g.linha and AreaManuscritaFicha.
    TextoFicha(b, 0, y, w,
               QStringLiteral("P. A.: ______  T: ______  SpO2: ______  FC: ______  Resp.: ______  D.U.M.: ______  "
                              "HGT: ______  BCF: ______  Peso: ______  Alt.: ______"));
    y += 16;
    TextoFicha(b, 0, y, w,
               QStringLiteral("Início Triagem: ____:____   Fim Triagem: ____:____   Classificação de Risco "
                              "_______________   Enfermeiro/Coren ________________"));
    y += 16;
    y = g.linha(b, 0, y, 150, 60, QStringLiteral("Sintomas Respiratórios:"), {QStringLiteral("Sim"), QStringLiteral("Não")});
    y = g.linha(b, 0, y, 150, 60, QStringLiteral("Contato com caso de Covid:"), {QStringLiteral("Sim"), QStringLiteral("Não")});
    y = g.linha(b, 0, y, 150, 60, QStringLiteral("Doença relacionada ao trabalho:"),
                {QStringLiteral("Sim"), QStringLiteral("Não")});
    TextoFicha(b, 0, y, w, QStringLiteral("ALERGIA: ________________________________________________"), 8, report::Bold);
    y += 18;
    TextoFicha(b, 0, y, 200, QStringLiteral("Solicitação de Exames"), 9, report::Bold);
    TextoFicha(b, 200, y, 100, QStringLiteral("Solicitado"), 8, report::Bold);
    y += 16;
    const QStringList exames = {
        QStringLiteral("HG"),     QStringLiteral("K"),          QStringLiteral("CK-MB"),       QStringLiteral("TP"),
        QStringLiteral("ECG"),    QStringLiteral("TC"),         QStringLiteral("Creat"),       QStringLiteral("CPK"),
        QStringLiteral("Uréia"),  QStringLiteral("DHL"),        QStringLiteral("Glic"),        QStringLiteral("Bilirubina"),
        QStringLiteral("Transam"), QStringLiteral("Tipo Sangue"), QStringLiteral("NA"),        QStringLiteral("Amilase"),
        QStringLiteral("Glicemia capilar"), QStringLiteral("Rx Abd"), QStringLiteral("Rx"),    QStringLiteral("Súmario"),
        QStringLiteral("TX"),     QStringLiteral("Nenhum exame"), QStringLiteral("Outros")};
    // Six columns of w / 6, with y moving down only after the sixth box of a row. The 23 exams end
    // at i = 22, in the fifth column of the fourth row, so that row is still open when the loop
    // ends.
    for (int i = 0; i < exames.size(); ++i) {
        g.opcao(b, (i % 6) * (w / 6), y, w / 6, exames.at(i));
        if (i % 6 == 5)
            y += 15;
    }
    // Steps over the open last row and leaves a small gap. With a number of exams divisible by six
    // the loop would already have moved past the last row, and this step would leave a blank row's
    // height.
    y += 19;
    return AreaManuscritaFicha(b, y, w, QStringLiteral("Anamnese Profissional"), 6);
}

}  // namespace WS_UNIDADE
}  // namespace

TFichaATDBRUQ1::TFichaATDBRUQ1()
{
    namespace x = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("Ficha de Atendimento");
    const qreal w = PaginaA4Ficha();
    cabecalho = CriaCabecalhoFicha(*this, title, false);
    // The number does not use the header's circle here. It moves to w - 150, exactly where the new
    // caption ends (w - 240 plus its width of 90), and is aligned left so that it reads on from
    // the caption.
    cabecalho.circulo->enabled = false;
    TextoFicha(cabecalho.banda, w - 240, 0, 90, QStringLiteral("Nº Atendimento:"), 9, report::Bold);
    cabecalho.numero->geometry = QRectF(px(w - 150), 0, px(150), px(16));
    cabecalho.numero->alignment = Qt::AlignLeft;
    codigoBarras = cabecalho.banda->add<report::Barcode>(QRectF(px(w - 150), px(78), px(150), px(34)),
                                                         report::Symbology::Code128);
    codigoBarras->name = QStringLiteral("CodigoBarras");
    especialidade = TextoFicha(cabecalho.banda, 112, 96, 300, QString(), 9, report::Bold);
    especialidade->name = QStringLiteral("Especialidade");

    // The 700 is provisional; the height is set again once the blocks below have been placed and y
    // is known.
    detalhe = addBand(report::BandType::Detail, px(700));
    detalhe->name = QStringLiteral("DadosPaciente");
    CaixaFicha(detalhe, 0, 0, w, 134, QStringLiteral("Dados do Paciente "));
    const qreal m = w / 2 + 10;
    // The last text of each row is the key under which Preenche finds the field again, so a key
    // changed here has to change there too. The right-hand column starts at m, ten units past the
    // middle of the page.
    const CamposFicha::Linha linhas[] = {
        {6, 14, 35, 300, "Nome:", "NOME"},              {m + 100, 14, 55, 80, "Prontuário:", "CODIGOPAC"},
        {6, 28, 85, 120, "Doc. Identidade:", "IDENTIDADE"}, {220, 28, 30, 70, "Nasc:", "NASC"},
        {330, 28, 35, 120, "Idade:", "IDADE"},          {m + 100, 28, 30, 80, "Sexo:", "SEXO"},
        {6, 42, 65, 150, "Raça e Cor:", "RACACOR"},     {m, 42, 30, 300, "Mãe:", "MAE"},
        {6, 56, 42, 150, "Natural:", "NATURALIDADE"},   {m, 56, 65, 250, "Responsável:", "SEGURADO"},
        {6, 70, 30, 150, "CNS:", "CNS"},                {220, 70, 85, 100, "Pront. Antigo:", "PRONTUARIO"},
        {m, 70, 50, 100, "Telefone:", "TELEFONE"},      {m + 160, 70, 40, 100, "Celular:", "CELULAR"},
        {6, 84, 52, 640, "Endereço:", "ENDERECO"},      {6, 98, 65, 300, "Prestador..:", "PRESTADOR"},
    };
    campos.campos(detalhe, linhas, "NOME");
    qrlQueixaPac = TextoFicha(detalhe, 6, 112, 110, QStringLiteral("Queixa do Paciente:"), 8, report::Bold);
    qrlQueixaPac->name = QStringLiteral("qrlQueixaPac");
    QRDBObservacao = TextoFicha(detalhe, 116, 112, w - 122, QString());
    QRDBObservacao->name = QStringLiteral("QRDBObservacao");
    qrlQueixaPac->enabled = QRDBObservacao->enabled = false;
    qreal y = x::blocosClinicosBRUQ1(detalhe, 140, w);
    // The notice is placed last in the band because its text is known only when the sheet is
    // filled and may need several lines. It starts one line high and stretches from there, with
    // nothing below it in this band to run into.
    aviso = detalhe->add<report::Memo>(QRectF(0, px(y), px(w), px(14)));
    aviso->name = QStringLiteral("Aviso");
    aviso->autoStretch = true;
    aviso->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    detalhe->height = px(y + 16);

    QRSubDetail1 = detalhe->addChild(px(52));
    QRSubDetail1->name = QStringLiteral("QRSubDetail1");
    TextoFicha(QRSubDetail1, 0, 4, 380, QStringLiteral("Ass. Paciente ou Responsável: ______________________________"));
    TextoFicha(QRSubDetail1, 390, 4, w - 390, QStringLiteral("Saída: ____ / ____  / ______  Hora:  ____ : ____"));
    w_SUS = TextoFicha(QRSubDetail1, 0, 24, w, QString(), 9, report::Bold);
    w_SUS->name = QStringLiteral("w_SUS");
    w_SUS->alignment = Qt::AlignHCenter;
    rodape = CriaRodapeFicha(*this, QStringLiteral("Mod. Posto de Saúde"));
}

// Fills the front for one attendance. The general header and patient fills run first, so that the
// values this sheet computes its own way, written after them, are the ones that stand.
void TFichaATDBRUQ1::Preenche(const DadosFicha& d)
{
    PreencheCabecalhoFicha(cabecalho, d, true);
    sequencia = SequenciaDoDiaFicha(d);
    // Attendance 1234 with day number 7 shows "1234/7", while the bar code below carries only
    // "1234", so a scan gives the attendance code without the sequence.
    cabecalho.numero->caption = d.cps("CODIGOCPS") + QStringLiteral("/") + QString::number(sequencia);
    codigoBarras->text = d.cps("CODIGOCPS");
    especialidade->caption = NomeEspecialidadeFicha(d.cps("ESPECIALIDADE"));
    campos.preenchePaciente(d);
    campos.poe(QStringLiteral("IDADE"), IdadeFichaPosto(d));
    campos.poe(QStringLiteral("RACACOR"), RacaCorPaciente(d.pac("COR")));
    campos.poe(QStringLiteral("CNS"), d.pac("MATRICULA"));
    campos.poe(QStringLiteral("PRONTUARIO"), d.pac("PRONTUARIO"));
    campos.poe(QStringLiteral("ENDERECO"), EnderecoFichaPosto(d, true, true));
    campos.poe(QStringLiteral("PRESTADOR"), LeProfissionalFicha(d.atendimento.value(QStringLiteral("MEDRESP"))).nome);
    // Only the text is set. The enabled flag is left alone, so the choice a caller made before the
    // fill is kept.
    QRDBObservacao->caption = d.pac("OBSERVACAO");
    const bool semEndereco = SimFicha("fatendEndTel");
    // Caption and value are separate controls and have to be hidden together. The flag is written
    // in both cases, so a sheet filled again gets the fields back when the setting is off. The
    // lookups are dereferenced directly, so these three keys must stay in the constructor's table.
    for (const char* c : {"ENDERECO", "CELULAR", "TELEFONE"}) {
        campos.valores.value(QString::fromLatin1(c))->enabled = !semEndereco;
        campos.legendas.value(QString::fromLatin1(c))->enabled = !semEndereco;
    }
    const QString texto =
        AvisoEmergenciasRecentes(EmergenciasRecentes(d.atendimento.value(QStringLiteral("CODIGOPAC")).toInt(), codigocps));
    // An empty text gives no lines at all rather than one blank line. Assigning in both cases also
    // clears the notice left by the previous patient.
    aviso->lines = texto.isEmpty() ? QStringList() : QStringList{texto};
    w_SUS->caption = RecursosPublicosFicha(d);
    rodape.atendente->caption = AtendenteAtualFicha();
}

TFichaATDBRUQ1Verso::TFichaATDBRUQ1Verso()
{
    using report::px;
    const qreal w = largura_;
    report::Band* corpo = corpo_;
    qreal y = AreaManuscritaFicha(corpo, 0, w * 0.7,
                                  QStringLiteral("Prescrição Médica (Especificação, Apresentação, Posologia, Via ADM.):"), 12);
    // Printed beside the prescription area, from the same top. With w = 700 the prescription
    // covers 0 to 490 and this one 496 to 700. Its returned y is ignored, which holds only while
    // both areas are given the same size, 12; otherwise the next block must start below the taller
    // one.
    AreaManuscritaFicha(corpo, 0, w * 0.3 - 6, QStringLiteral("Aprazamento:"), 12, w * 0.7 + 6);
    y = AreaManuscritaFicha(corpo, y, w, QStringLiteral("Evolução Médica:"), 6);
    y = AreaManuscritaFicha(corpo, y, w, QStringLiteral("Evolução de Enfermagem"), 6);
    y = AreaManuscritaFicha(corpo, y, w, QStringLiteral("Suspeita Diagnostica:"), 2);
    y = AreaManuscritaFicha(corpo, y, w, QStringLiteral("Conduta:"), 3);
    y = AreaManuscritaFicha(corpo, y, w, QStringLiteral("Serviço Social"), 3);
    GradeFicha g;
    // These literals carry accents, so they are read as UTF-8; fromLatin1, used for the plain
    // ASCII keys in Preenche, would garble them.
    for (const char* c : {"Transferência", "Óbito", "Alta"}) {
        g.opcao(corpo, 0, y, 120, QString::fromUtf8(c));
        TextoFicha(corpo, 130, y, 300, QStringLiteral("Data: ____/____/______   Hora: ____:____"));
        y += 16;
    }
    corpo->add<report::Shape>(QRectF(px(w / 2 - 130), px(y + 30), px(260), px(2)), report::ShapeType::HorizontalLine);
    TextoFicha(corpo, w / 2 - 130, y + 34, 260, QStringLiteral("Assinatura / Carimbo"))->alignment = Qt::AlignHCenter;
    corpo->height = px(y + 56);
}

