/*
 * Builds and fills four sheets of one attendance: suture, outpatient, nursing reception and exam
 * request. A constructor lays out the bands once and registers in `campos` the labels that take
 * data; PreencheImpresso later puts values into them by key, so a key must be spelled alike in
 * both places. The base's Preenche drives a run: it fills the heading, clears the fields, calls
 * PreencheImpresso and then applies the blank-form switch. The exam request has no standard
 * heading or footer and prints one detail line per row of its own query, through a cursor over
 * `itens_`.
 */
#include "printing/sheets/xFichasOutrosAtendimento.h"

#include <QDateTime>

#include "core/xRotinasDatas.h"
#include "printing/xCursorLinhas.h"
#include "printing/sheets/xGradeFicha.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// The age for the three sheets that show one; the flag is fixed here so that they print it alike.
QString idadeAnos(const DadosFicha& d)
{
    return IdadeAnosFicha(d, true);
}

void linha(report::Band* b, qreal x, qreal y, qreal w)
{
    b->add<report::Shape>(QRectF(report::px(x), report::px(y), report::px(w), report::px(2)),
                          report::ShapeType::HorizontalLine);
}

}  // namespace WS_UNIDADE
}  // namespace

TFicha_Sutura::TFicha_Sutura()
    : TImpressoAtendimento(QStringLiteral("Ficha de Sutura/Curativos"), QStringLiteral("Ficha_Sutura"))
{
    namespace x = WS_UNIDADE;
    const qreal w = largura();
    report::Band* pac = banda(100, "Paciente");
    CaixaFicha(pac, 0, 0, w, 96, QStringLiteral(" Paciente "));
    // Each row is x, y, caption width, value width, caption and key, in design pixels. The three
    // chart fields have no caption: PreencheImpresso puts the legend inside the value, so a chart
    // that is left out takes its legend with it.
    campos.campos(pac,
                  {{6, 12, 35, 300, "Nome:", "NOME"},
                   {w - 200, 12, 55, 80, "Registro:", "CODIGOPAC"},
                   {6, 26, 30, 70, "Nasc:", "NASC"},
                   {120, 26, 35, 60, "Idade:", "IDADE"},
                   {220, 26, 55, 150, "Matricula:", "MATRICULA"},
                   {6, 40, 52, w - 70, "Endereço:", "ENDERECO"},
                   {6, 54, 50, 120, "Telefone:", "TELEFONE"},
                   {200, 54, 55, 200, "Convênio:", "CONVENIO"},
                   {6, 68, 0, 140, "", "PRONTAMB"},
                   {150, 68, 0, 140, "", "PRONTINTER"},
                   {300, 68, 0, 200, "", "PRONTANTIGO"}});
    // The areas flow down through the returned y: twelve rules from 0 give 16 + 12 * 16 + 4 = 212,
    // the second area starts at 220 and gives 432, and the signature rules land at 472. The band
    // height is fixed, so added rules must still leave the signatures inside 640.
    report::Band* corpo = banda(640, "Corpo");
    qreal y = AreaManuscritaFicha(corpo, 0, w, QStringLiteral("Evolução Médica:"), 12);
    y = AreaManuscritaFicha(corpo, y + 8, w, QStringLiteral("Evolução de Enfermagem"), 12);
    x::linha(corpo, 20, y + 40, 220);
    TextoFicha(corpo, 20, y + 44, 220, QStringLiteral("Assinatura da Enfermagem"))->alignment = Qt::AlignHCenter;
    x::linha(corpo, w - 240, y + 40, 220);
    TextoFicha(corpo, w - 240, y + 44, 220, QStringLiteral("Assinatura do Médico"))->alignment = Qt::AlignHCenter;
}

void TFicha_Sutura::PreencheImpresso(const DadosFicha& d)
{
    namespace x = WS_UNIDADE;
    // Preenche has filled the heading before calling this, so the clock's date and time replace
    // what it put there. The clock is read once, so that the two cannot fall on different sides of
    // midnight.
    if (dataatual) {
        const QDateTime agora = QDateTime::currentDateTime();
        cabecalho.data->caption = agora.date().toString(QStringLiteral("dd/MM/yyyy"));
        cabecalho.hora->caption = agora.time().toString(QStringLiteral("hh:mm"));
    }
    campos.poe(QStringLiteral("NOME"), d.cps("A_NOME"));
    campos.poe(QStringLiteral("CODIGOPAC"), d.cps("CODIGOPAC"));
    campos.poe(QStringLiteral("NASC"), d.pac("NASC"));
    campos.poe(QStringLiteral("IDADE"), x::idadeAnos(d));
    campos.poe(QStringLiteral("TELEFONE"), d.pac("TELEFONE"));
    campos.poe(QStringLiteral("CONVENIO"), d.conv("A_NOME"));
    campos.poe(QStringLiteral("MATRICULA"), MatriculaFicha(d));
    // The caption is set on both branches because a print kept between uses would otherwise show
    // the previous patient's. value() returns null for a key that is not in the map, so the
    // constructor must have laid out MATRICULA with a caption.
    campos.legendas.value(QStringLiteral("MATRICULA"))->caption =
        d.conv("FROMCONVENIO") == QLatin1String("10") ? QStringLiteral("CNS:") : QStringLiteral("Matricula:");
    QString endereco = EnderecoImpresso(d);
    // The complement is tested trimmed, so that one of blanks only does not print a bare
    // "Complemento:". A filled one gives, for example, "Rua A, 12, Centro - Salvador/BA
    // Complemento:Casa 2".
    if (!d.pac("COMPLEMENTO").trimmed().isEmpty())
        endereco += QStringLiteral(" Complemento:") + d.pac("COMPLEMENTO");
    campos.poe(QStringLiteral("ENDERECO"), endereco);
    // A chart number of 1 is the registry's placeholder, not a chart.
    const auto prontuario = [&](const char* coluna, const QString& legenda) {
        // Trimmed before the test, so " 1 " counts as the placeholder too. A GAVETA of "1" or
        // blank gives an empty value, and "20451" gives "Pront. Amb:20451".
        const QString n = d.pac(coluna).trimmed();
        return n.isEmpty() || n == QLatin1String("1") ? QString() : legenda + n;
    };
    campos.poe(QStringLiteral("PRONTAMB"), prontuario("GAVETA", QStringLiteral("Pront. Amb:")));
    campos.poe(QStringLiteral("PRONTINTER"), prontuario("GAVETA1", QStringLiteral("Pront. Inter:")));
    // The old chart number is dropped only when blank; the test for 1 applies to the two columns
    // above.
    const QString antigo = d.pac("PRONTUARIO").trimmed();
    campos.poe(QStringLiteral("PRONTANTIGO"), antigo.isEmpty() ? QString() : QStringLiteral("Prontuário Antigo:") + antigo);
}

TFichaAtendPe::TFichaAtendPe()
    : TImpressoAtendimento(QStringLiteral("FICHA DE ATENDIMENTO AMBULATÓRIAL"), QStringLiteral("FichaAtendPe"))
{
    namespace x = WS_UNIDADE;
    const qreal w = largura();
    const qreal m = w / 2;
    report::Band* pac = banda(134, "Paciente");
    CaixaFicha(pac, 0, 0, w, 130, QStringLiteral(" Paciente "));
    // NOMEMEDICO has no caption: it starts at 290, just after the professional's code, which ends
    // at 180 + 60 + 40 = 280, so the two read as one entry.
    campos.campos(pac,
                  {{6, 12, 35, 280, "Nome:", "NOME"},              {m + 60, 12, 55, 100, "Prontuário:", "CODIGOPAC"},
                   {6, 26, 30, 70, "Nasc:", "NASC"},               {120, 26, 35, 60, "Idade:", "IDADE"},
                   {200, 26, 30, 60, "Sexo:", "SEXO"},             {m + 60, 26, 30, 140, "Cor:", "COR"},
                   {6, 40, 30, 250, "Mãe:", "MAE"},                {m, 40, 30, 250, "Pai:", "PAI"},
                   {6, 54, 70, 60, "Estado Civil:", "CIVIL"},      {m, 54, 70, 200, "Responsável:", "RESPONSAVEL"},
                   {6, 68, 52, w - 70, "Endereço:", "ENDERECO"},   {6, 82, 50, 120, "Telefone:", "TELEFONE"},
                   {200, 82, 60, 120, "Identidade:", "IDENTIDADE"}, {m + 60, 82, 55, 180, "Convênio:", "CONVENIO"},
                   {6, 96, 85, 70, "Data Atendimento:", "A_DATAFAT"}, {180, 96, 60, 40, "Profissional:", "MEDRESP"},
                   {290, 96, 0, 200, "", "NOMEMEDICO"},            {6, 110, 65, 250, "Especialidade:", "ESPECIALIDADE"}});
    // Preenche skips these keys when it switches the fields off for a blank form, so the age and
    // colour still print there. The names have to match the keys in the table above.
    mantidosEmBranco = {QStringLiteral("IDADE"), QStringLiteral("COR")};
    report::Band* corpo = banda(620, "Corpo");
    qreal y = AreaManuscritaFicha(corpo, 0, w, QStringLiteral("Motivo do Atendimento"), 3);
    y = AreaManuscritaFicha(corpo, y + 4, w, QStringLiteral("Sinais Vitais:  PA:_______  FC:_______  FR:_______  Temp:_______  Peso:_______"), 0);
    y = AreaManuscritaFicha(corpo, y + 4, w, QStringLiteral("Exame Clínico"), 6);
    y = AreaManuscritaFicha(corpo, y + 4, w, QStringLiteral("CID:"), 1);
    y = AreaManuscritaFicha(corpo, y + 4, w, QStringLiteral("Exames Complementares"), 4);
    y = AreaManuscritaFicha(corpo, y + 4, w, QStringLiteral("Prescrição"), 6);
    y = AreaManuscritaFicha(corpo, y + 4, w, QStringLiteral("Destino"), 2);
    // With the rule counts above, y arrives here at 516, so the signature rules lie at 556 and
    // their captions at 560 in a band of 620.
    x::linha(corpo, 20, y + 40, 220);
    TextoFicha(corpo, 20, y + 44, 220, QStringLiteral("Assinatura do Paciente"))->alignment = Qt::AlignHCenter;
    x::linha(corpo, w - 240, y + 40, 220);
    TextoFicha(corpo, w - 240, y + 44, 220, QStringLiteral("Assinatura do Profissional"))->alignment = Qt::AlignHCenter;
}

void TFichaAtendPe::PreencheImpresso(const DadosFicha& d)
{
    namespace x = WS_UNIDADE;
    campos.poe(QStringLiteral("NOME"), d.cps("A_NOME"));
    campos.poe(QStringLiteral("CODIGOPAC"), d.cps("CODIGOPAC"));
    // In these two loops the column name is also the field key. The first reads the patient's row
    // and the second the attendance's.
    for (const char* c : {"NASC", "SEXO", "MAE", "PAI", "CIVIL", "TELEFONE", "IDENTIDADE"})
        campos.poe(QString::fromLatin1(c), d.pac(c));
    for (const char* c : {"RESPONSAVEL", "A_DATAFAT", "MEDRESP"})
        campos.poe(QString::fromLatin1(c), d.cps(c));
    campos.poe(QStringLiteral("IDADE"), x::idadeAnos(d));
    // CorRacaImpresso compares the whole code, so the trim matters: "3 " would match nothing and
    // print empty, while "3" prints "3-PARDA".
    campos.poe(QStringLiteral("COR"), CorRacaImpresso(d.pac("COR").trimmed()));
    campos.poe(QStringLiteral("ENDERECO"), EnderecoImpresso(d));
    campos.poe(QStringLiteral("CONVENIO"), d.conv("A_NOME"));
    campos.poe(QStringLiteral("NOMEMEDICO"), LeProfissionalFicha(d.atendimento.value(QStringLiteral("MEDRESP"))).nome);
    campos.poe(QStringLiteral("ESPECIALIDADE"), NomeEspecialidadeFicha(d.cps("ESPECIALIDADE")));
}

TFicha_preatendimento::TFicha_preatendimento()
    : TImpressoAtendimento(QStringLiteral("Pré-Atendimento"), QStringLiteral("Ficha_preatendimento"))
{
    namespace x = WS_UNIDADE;
    const qreal w = largura();
    report::Band* pac = banda(64, "Paciente");
    TextoFicha(pac, 0, 0, w, QStringLiteral("Acolhimento de Enfermagem"), 11, report::Bold)->alignment = Qt::AlignHCenter;
    campos.campos(pac,
                  {{6, 20, 35, 300, "Nome:", "NOME"},            {w - 200, 20, 55, 80, "Registro:", "CODIGOPAC"},
                   {6, 34, 70, 60, "Atendimento:", "CODIGOCPS"}, {150, 34, 30, 70, "Data:", "A_DATAFAT"},
                   {260, 34, 30, 50, "Hora:", "A_HORA"},         {6, 48, 30, 70, "Nasc:", "NASC"},
                   {120, 48, 35, 60, "Idade:", "IDADE"}});
    report::Band* corpo = banda(660, "Corpo");
    qreal y = AreaManuscritaFicha(
        corpo, 0, w, QStringLiteral("Dados Vitais:  PA:______  FC:______  FR:______  Temp:______  SatO2:______  Glicemia:______  Peso:______"), 0);
    y = AreaManuscritaFicha(corpo, y + 4, w, QStringLiteral("Acompanhado pelo Posto de Saúde da Família?  (   ) Sim   (   ) Não   Qual:"), 0);
    y = AreaManuscritaFicha(corpo, y + 4, w, QStringLiteral("Alergia:"), 1);
    y = AreaManuscritaFicha(corpo, y + 4, w, QStringLiteral("Medicação de Uso Habitual:"), 2);
    y = AreaManuscritaFicha(corpo, y + 4, w, QStringLiteral("Queixa Principal:"), 3);
    // cores and criterios are read by the same index and the loop's 4 is their length, so a level
    // is added or removed in the three places together. Rows are 30 pixels apart: y enters the
    // loop at 212, the texts sit at 218, 248, 278 and 308, and y leaves at 332.
    const char* const cores[] = {"(   ) Vermelho/Emergência", "(   ) Amarelo/Urgência", "(   ) Verde/Encaminhamento Rápido",
                                 "(   ) Azul/Não Urgência"};
    const char* const criterios[] = {
        "Parada cardiorrespiratória, choque, insuficiência respiratória grave, rebaixamento de consciência",
        "Dor intensa, dispneia moderada, febre alta, sangramento ativo, crise convulsiva recente",
        "Dor moderada, vômitos, febre, ferimentos sem sangramento ativo",
        "Queixas crônicas, renovação de receitas, curativos, consultas de rotina"};
    for (int i = 0; i < 4; ++i) {
        TextoFicha(corpo, 0, y + 6, 220, QString::fromUtf8(cores[i]), 9, report::Bold);
        auto* c = TextoFicha(corpo, 220, y + 6, w - 220, QString::fromUtf8(criterios[i]), 7);
        c->wordWrap = true;
        y += 30;
    }
    x::linha(corpo, w / 2 - 130, y + 40, 260);
    TextoFicha(corpo, w / 2 - 130, y + 44, 260, QStringLiteral("Enfermeiro(a) Responsável"))->alignment = Qt::AlignHCenter;
}

void TFicha_preatendimento::PreencheImpresso(const DadosFicha& d)
{
    campos.poe(QStringLiteral("NOME"), d.cps("A_NOME"));
    for (const char* c : {"CODIGOPAC", "CODIGOCPS", "A_DATAFAT", "A_HORA"})
        campos.poe(QString::fromLatin1(c), d.cps(c));
    campos.poe(QStringLiteral("NASC"), d.pac("NASC"));
    campos.poe(QStringLiteral("IDADE"), WS_UNIDADE::idadeAnos(d));
}

// The false and the empty identifier leave out the standard heading and footer, whose parts
// Preenche tests before filling.
TRel_SolicicExameProced::TRel_SolicicExameProced()
    : TImpressoAtendimento(QStringLiteral("SOLICITAÇÃO DE EXAME OU PROCEDIMENTO"), QString(), false)
{
    namespace x = WS_UNIDADE;
    using report::px;
    const qreal w = largura();
    // Set once, while itens_ is still empty: later runs refill the same vector and index instead
    // of giving the report new rows.
    setRows(std::make_unique<CursorDeLinhas<QVariantMap>>(itens_, atual_));
    report::Band* topo = addBand(report::BandType::Title, px(150));
    topo->name = QStringLiteral("Titulo");
    TextoFicha(topo, 0, 0, w, QStringLiteral("SUS - SISTEMA ÚNICO DE SAÚDE"), 10, report::Bold)->alignment = Qt::AlignHCenter;
    TextoFicha(topo, 0, 16, w, QStringLiteral("SOLICITAÇÃO DE EXAME OU PROCEDIMENTO"), 12, report::Bold)->alignment =
        Qt::AlignHCenter;
    campos.caixa(topo, 0, 40, w * 0.7, QStringLiteral("NOME DO PACIENTE"), QStringLiteral("NOME_PACIENTE"));
    campos.caixa(topo, w * 0.7, 40, w * 0.3, QStringLiteral("IDENTIDADE"), QStringLiteral("IDENTIDADE"));
    campos.caixa(topo, 0, 70, w, QStringLiteral("ENDEREÇO"), QStringLiteral("ENDERECO"));
    campos.caixa(topo, 0, 100, w, QStringLiteral("MOTIVO DA SOLICITAÇÃO"), QStringLiteral("MOTIVO_SOLICITACAO"));
    TextoFicha(topo, 0, 134, w * 0.75, QStringLiteral("EXAME OU PROCEDIMENTO SOLICITADO"), 8, report::Bold);
    TextoFicha(topo, w * 0.75, 134, w * 0.25, QStringLiteral("CÓDIGO"), 8, report::Bold);
    report::Band* det = addBand(report::BandType::Detail, px(16));
    det->name = QStringLiteral("Itens");
    // Kept as members for beforePrint and not registered in campos, so neither limpa nor the
    // blank-form switch reaches them. Their 75 and 25 percent widths repeat those of the two
    // headings above.
    exame_ = TextoFicha(det, 0, 1, w * 0.75, QString(), 9);
    codigo_ = TextoFicha(det, w * 0.75, 1, w * 0.25, QString(), 9);
    // Copies the current row into the two labels before the detail band prints. The bounds test
    // covers an attendance without items: 0 >= 0 returns before itens_[0] is read past the end.
    det->beforePrint = [this](report::Band&, bool&) {
        if (atual_ >= itens_.size())
            return;
        exame_->caption = ValorFicha(itens_[atual_].value(QStringLiteral("EXAME")));
        codigo_->caption = ValorFicha(itens_[atual_].value(QStringLiteral("CODIGO")));
    };
    report::Band* fim = addBand(report::BandType::Summary, px(120));
    fim->name = QStringLiteral("Sumario");
    campos.caixa(fim, 0, 10, w * 0.6, QStringLiteral("PROFISSIONAL SOLICITANTE"), QStringLiteral("MEDICO"));
    campos.caixa(fim, w * 0.6, 10, w * 0.4, QStringLiteral("DATA DA SOLICITAÇÃO"), QStringLiteral("DATA"));
    campos.caixa(fim, 0, 50, w * 0.5, QStringLiteral("AUTORIZAÇÃO"), QStringLiteral("AUTORIZACAO"), 50);
    campos.caixa(fim, w * 0.5, 50, w * 0.5, QStringLiteral("ASSINATURA DO PACIENTE"), QStringLiteral("ASSINATURA"), 50);
}

void TRel_SolicicExameProced::PreencheImpresso(const DadosFicha& d)
{
    // Bound to the attendance it prints, so the headings carry its patient and items.
    itens_.clear();
    // One row per CPS2 item, with the attendance's heading columns repeated on each. The joins are
    // inner, so an item whose service is missing gives no row, and an attendance whose patient or
    // professional is missing gives none at all. The coalesce calls matter because joining text to
    // NULL with || gives NULL in standard SQL: a null BAIRRO would empty the whole address.
    // MOTIVO_SOLICITACAO is a constant empty text, so its box has no value to print.
    for (const QVariantMap& l : LinhasFicha(
             QStringLiteral("SELECT PACIENTE.A_NOME AS NOME_PACIENTE, PACIENTE.IDENTIDADE, '' AS MOTIVO_SOLICITACAO, "
                            "coalesce(CPS2.GRUPOSUS,'')||CPS2.CODIGOAMB AS CODIGO, SERVICOS.A_NOME AS EXAME, "
                            "coalesce(PACIENTE.ENDERECO,'') || ', ' || TRIM(coalesce(PACIENTE.BAIRRO,'')) || ', ' "
                            "|| coalesce(PACIENTE.CIDADE,'') || ' - ' || TRIM(coalesce(PACIENTE.UF,'')) AS ENDERECO, "
                            "MEDICOS.A_NOME MEDICO, CPS1.A_DATAFAT DATA FROM CPS2 "
                            "INNER JOIN CPS1 ON (CPS1.CODIGOCPS = CPS2.CODIGOCPS2) "
                            "INNER JOIN PACIENTE ON (CPS1.CODIGOPAC = PACIENTE.CODIGOPAC) "
                            "INNER JOIN SERVICOS ON (CPS2.CODIGOSERV = SERVICOS.CODIGOSERV) "
                            "INNER JOIN MEDICOS ON (CPS1.MEDRESP = MEDICOS.A_MEDICOS) "
                            "WHERE CPS1.CODIGOCPS = :codigocps"),
             {{QStringLiteral("codigocps"), d.codigocps}}))
        itens_.push_back(l);
    // Back to the first row, since a previous print may have left the index further on.
    atual_ = 0;
    // The heading columns are equal on every row of one attendance, so the first is enough.
    // Without rows an empty map stands in, because front() on an empty vector is undefined.
    const QVariantMap primeiro = itens_.empty() ? QVariantMap() : itens_.front();
    // Each name is both a column of the query and a box key, so renaming one means changing the
    // query, this list and the constructor together.
    for (const char* c : {"NOME_PACIENTE", "IDENTIDADE", "ENDERECO", "MOTIVO_SOLICITACAO", "MEDICO", "DATA"})
        campos.poe(QString::fromLatin1(c), ValorFicha(primeiro.value(QString::fromLatin1(c))));
}
