/*
 * Lays out and fills a two-part medical sheet: the front with patient, document and plan boxes
 * above handwriting areas, and a back page of fixed text and blanks. The constructors place the
 * blocks downwards, passing on the y that AreaManuscritaFicha returns, and size the body at the
 * end. Preenche fills the front by field key and then hides the fields that the plan or the
 * installation does not want. The two exit functions also supply the blanks for an attendance
 * without an exit date.
 */
#include "printing/sheets/xFicha_CPSDRAZ.h"

#include "printing/sheets/xGradeFicha.h"
#include "printing/sheets/xValoresFichaPosto.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

QString DataSaidaFicha(const DadosFicha& d)
{
    return d.atendimento.value(QStringLiteral("DATASAIDA")).isNull() ? QStringLiteral("___/___/___") : d.cps("DATASAIDA");
}

QString HoraSaidaFicha(const DadosFicha& d)
{
    // The exit date decides here too, not the time, so date and time turn to blanks together.
    return d.atendimento.value(QStringLiteral("DATASAIDA")).isNull() ? QStringLiteral("      :") : d.horaCps("HORASAIDA");
}

TFicha_CPSDRAZ::TFicha_CPSDRAZ()
{
    using report::px;
    title = QStringLiteral("Ficha de Atendimento  Médico");
    // This sets the paper as well as returning the width, so it comes before anything laid out
    // from w.
    const qreal w = PaginaA4Ficha();
    cabecalho = CriaCabecalhoFicha(*this, title, true);
    // The 800 is provisional; the height is set again once the last area's end is known.
    report::Band* corpo = addBand(report::BandType::Detail, px(800));
    corpo->name = QStringLiteral("Corpo");
    CaixaFicha(corpo, 0, 0, w, 92, QStringLiteral(" Paciente "));
    CaixaFicha(corpo, 0, 94, w * 0.5, 96, QStringLiteral(" Documento "));
    CaixaFicha(corpo, w * 0.5 + 4, 94, w * 0.5 - 4, 96, QStringLiteral(" Convênio "));
    // Left edge of the right-hand column, used by the patient box and the plan box alike.
    const qreal m = w / 2 + 10;
    // A row gives x, y, caption width, value width, caption and key. CONVENIO has caption width 0,
    // so its value starts right at m. Preenche looks fields up by these keys, and the ones it
    // shows or hides must exist here, because it uses the looked-up pointers unchecked.
    const CamposFicha::Linha linhas[] = {
        {6, 14, 35, 300, "Nome:", "NOME"},            {m + 100, 14, 55, 80, "Prontuário:", "CODIGOPAC"},
        {6, 28, 30, 70, "Nasc:", "NASC"},             {120, 28, 35, 120, "Idade:", "IDADE"},
        {m, 28, 30, 80, "Sexo:", "SEXO"},             {6, 42, 50, 300, "Segurado:", "SEGURADO"},
        {m, 42, 50, 100, "Telefone:", "TELEFONE"},    {6, 56, 30, 300, "Mãe:", "MAE"},
        {m, 56, 42, 150, "Natural:", "NATURALIDADE"}, {6, 70, 52, 640, "Endereço:", "ENDERECO"},
        {6, 108, 85, 140, "Doc. Identidade:", "IDENTIDADE"}, {6, 122, 40, 140, "C.P.F.:", "CPF"},
        {6, 136, 55, 200, "Profissão:", "TRABALHO"},  {m, 108, 0, 250, "", "CONVENIO"},
        {m, 122, 90, 100, "Tipo Atendimento:", "TIPOATEND"}, {m, 136, 55, 120, "Matricula:", "MATRICULA"},
        {m, 150, 35, 120, "Guia:", "GUIA"},           {m + 160, 150, 65, 100, "Autorização:", "AUTORIZA"},
        {m, 164, 110, 80, "Validade da Carteira:", "VALIDADE"}, {m + 200, 164, 65, 80, "Últ. Pagto:", "ULTPAGTO"},
        {m, 178, 110, 100, "Cod. Credenciamento:", "CODCRED"},
    };
    campos.campos(corpo, linhas, "NOME");
    // The lower boxes end at 94 + 96 = 190, which leaves a gap of 6.
    qreal y = 196;
    y = AreaManuscritaFicha(corpo, y, w, QStringLiteral("Atendimento Médico"), 5);
    y = AreaManuscritaFicha(corpo, y, w, QStringLiteral("Resumo de Exame Físico"), 4);
    TextoFicha(corpo, 0, y, 380, QStringLiteral("Tipo de Doença [  ] A - Aguda C = Crônica"));
    TextoFicha(corpo, 380, y, w - 380, QStringLiteral("Tempo de Doença: [               ] "));
    TextoFicha(corpo, 0, y + 16, w, QStringLiteral("Acidente: [   ] 0-Trabalho  1-Trânsito  2-Outros"));
    // The 34 clears the two printed lines above, at y and y + 16. The area gives up 140 on the
    // right, where the CID-10 caption takes 130 and leaves 10 between them.
    y = AreaManuscritaFicha(corpo, y + 34, w - 140, QStringLiteral("Conclusão Diagnostica"), 2);
    // y is already the position after the diagnosis area, so the caption is placed by counting
    // back from it.
    TextoFicha(corpo, w - 130, y - 50, 130, QStringLiteral("CID-10"), 8, report::Bold);
    y = AreaManuscritaFicha(corpo, y, w, QStringLiteral("Prescrição :"), 5);
    y = AreaManuscritaFicha(corpo, y, w, QStringLiteral("Evolução :"), 4);
    y = AreaManuscritaFicha(corpo, y, w, QStringLiteral("Procedimentos Realizados"), 3);
    corpo->height = px(y);
    rodape = CriaRodapeFicha(*this, QStringLiteral("Mod. Atendimento Médico"));
}

void TFicha_CPSDRAZ::Preenche(const DadosFicha& d)
{
    PreencheCabecalhoFicha(cabecalho, d, true);
    // Written after the common header fill, so that the blanks for a patient not yet discharged
    // prevail.
    cabecalho.saida->caption = DataSaidaFicha(d);
    cabecalho.horaSaida->caption = HoraSaidaFicha(d);
    campos.preenchePaciente(d);
    // These three come after preenchePaciente so that this sheet's own age, CPF and address are
    // the ones that stay.
    campos.poe(QStringLiteral("IDADE"), IdadeFichaPosto(d));
    campos.poe(QStringLiteral("CPF"), d.pac("A_CPF"));
    campos.poe(QStringLiteral("ENDERECO"), EnderecoFichaPosto(d));
    // Sets the state both ways, so a field hidden for one attendance comes back for the next on
    // the same kept sheet.
    const auto mostra = [&](const char* c, bool sim) {
        campos.valores.value(QString::fromLatin1(c))->enabled = sim;
        campos.legendas.value(QString::fromLatin1(c))->enabled = sim;
    };
    // A "1" in these plan columns hides the field; another value, or a blank, shows it. MOSTRAGUIA
    // governs both the guide and the authorization.
    const auto oculta = [&](const char* coluna) { return d.conv(coluna).trimmed() == QLatin1String("1"); };
    mostra("GUIA", !oculta("MOSTRAGUIA"));
    mostra("AUTORIZA", !oculta("MOSTRAGUIA"));
    mostra("VALIDADE", !oculta("MOSTRAVALIDADE"));
    mostra("ULTPAGTO", !oculta("MOSTRAULTPAGTO"));
    mostra("CODCRED", !d.conv("CODCRED").trimmed().isEmpty());
    const bool semEndereco = SimFicha("fatendEndTel");
    for (const char* c : {"ENDERECO", "NATURALIDADE", "TELEFONE"})
        mostra(c, !semEndereco);
    rodape.atendente->caption = AtendenteAtualFicha();
}

// Nothing here depends on the attendance, so Preenche is empty; even so, Prepara renders the page
// only when codigocps finds a record.
TVersoDRAZ::TVersoDRAZ()
{
    using report::px;
    title = QStringLiteral("Ficha de Atendimento  Médico - Verso");
    const qreal w = PaginaA4Ficha();
    report::Band* corpo = addBand(report::BandType::Detail, px(900));
    qreal y = AreaManuscritaFicha(corpo, 0, w, QStringLiteral("EXAMES SOLICITADOS"), 10);
    TextoFicha(corpo, 0, y, w, QStringLiteral("DADOS VITAIS"), 9, report::Bold);
    TextoFicha(corpo, 0, y + 16, w,
               QStringLiteral("Pressão Arterial: ________  Freq. Cardíaca: ________  Freq. Respiratória: ________  "
                              "Temp. Axilar: ________  Glicemia: ________"));
    // The heading at y and the vital signs line at y + 16 fit within the 40 skipped here.
    y = AreaManuscritaFicha(corpo, y + 40, w, QStringLiteral("OBSERVAÇÕES ENFERMAGEM :"), 14);
    corpo->add<report::Shape>(QRectF(px(w / 2 - 150), px(y + 30), px(300), px(2)), report::ShapeType::HorizontalLine);
    TextoFicha(corpo, w / 2 - 150, y + 34, 300, QStringLiteral("Assinatura do Paciente ou Responsável"))->alignment =
        Qt::AlignHCenter;
    // The signature caption starts at y + 34, so 56 leaves it 22 of height.
    corpo->height = px(y + 56);
}
