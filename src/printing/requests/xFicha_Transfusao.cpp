/*
 * Builds the front and back of a transfusion request as mostly fixed text, with blanks to complete
 * by hand. The front's constructor creates named fields from a table, and PreencheImpresso later
 * writes the attendance, patient and insurer data into them by the same names. A running y
 * coordinate stacks the handwritten sections, each starting where the previous one ended. The back
 * page is static: its constructor places all the text and its fill method does nothing.
 */
#include "printing/requests/xFicha_Transfusao.h"

#include "core/xRotinasDatas.h"
#include "printing/sheets/xGradeFicha.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

// Lays out the front page once, without data. The labels whose text or visibility depends on the
// attendance are kept in members or in campos, where PreencheImpresso finds them.
TFicha_Transfusao::TFicha_Transfusao()
    : TImpressoAtendimento(QStringLiteral("Ficha de Transfusão de sangue"), QStringLiteral("Ficha_Transfusao"))
{
    using report::px;
    const qreal w = largura();
    // The back page starts its title at the same 182, so the two sides line up.
    cabecalho.titulo->geometry.moveLeft(px(182));
    codigoBarras = cabecalho.banda->add<report::Barcode>(QRectF(px(w - 260), px(18), px(150), px(40)), report::Symbology::Code128);
    codigoBarras->name = QStringLiteral("CodigoBarras");
    report::Band* pac = addBand(report::BandType::Title, px(100));
    pac->name = QStringLiteral("Corpo");
    CaixaFicha(pac, 0, 0, w, 96, QStringLiteral(" Paciente "));
    // The last string of a row is the key used to fill it. The numbers run as x, y, caption width
    // and value width: "Nome:" starts at 6 and takes 35 + 50, ending at 91, so the patient's name
    // can follow at 95. Rows with an empty caption and width 0 continue the line or stand alone.
    const CamposFicha::Linha l[] = {{6, 12, 35, 50, "Nome:", "CODIGOPAC"},          {95, 12, 0, 300, "", "A_NOME"},
             {6, 26, 30, 70, "Nasc:", "NASC"},               {120, 26, 35, 160, "Idade:", "IDADE"},
             {320, 26, 85, 120, "Doc. Identidade:", "IDENTIDADE"}, {6, 40, 50, 100, "Telefone:", "TELEFONE"},
             {170, 40, 30, 100, "Cel.:", "CELULAR"},         {320, 40, 90, 40, "Tipo Atendimento:", "CODIGOPLA"},
             {6, 54, 0, 250, "", "CONVENIO"},                {270, 54, 148, 100, "Cod. Credenciamento", "CODCRED"},
             {6, 68, 45, 80, "Produto", "PRODUTO"},           {140, 68, 35, 60, "Plano", "PLANO"},
             {250, 68, 30, 120, "CNS", "CARTAO"},             {6, 82, 55, 150, "Matricula:", "MATRICULA"}};
    campos.campos(pac, l);
    // Kept out of the campos table because caption and number are written together as one text,
    // and both labels are shown or hidden by a setting.
    prontAmb = TextoFicha(pac, 500, 7, 125, QString(), 9);
    prontInt = TextoFicha(pac, 630, 7, 125, QString(), 9);
    report::Band* corpo = banda(700, "Detalhe");
    // From here y carries the end of each block into the next, so a section inserted in between
    // moves down everything after it.
    qreal y = AreaManuscritaFicha(corpo, 0, w, QStringLiteral("3 - Diagnóstico"), 2);
    y = textos(corpo, 0, y + 4, w,
               {QStringLiteral("4 - Histórico Transfusional"),
                QStringLiteral("Transfusões anteriores: (   ) Sim (   ) Não   (   ) CH  (   ) CP  (   ) PFC  (   ) Outros: ________"),
                QStringLiteral("Reação transfusional: (   ) Sim (   ) Não   Tipo: ____________  Data: ___/___/______"),
                QStringLiteral("Sangue fenotipado: (   ) Sim (   ) Não   Quais: ____________________"),
                QStringLiteral("5 - Hemocomponentes Solicitados em Unidade ou Volume"),
                QStringLiteral("CH: ______   CP: ______   PFC: ______   Crio: ______   Outros: ______"),
                QStringLiteral("6 - Tipo de transfusão"),
                QStringLiteral("(   ) Programada  Dia: ___/___/______  Hora: ______   (   ) Não urgente (até 24 horas)"),
                QStringLiteral("(   ) Urgente (até 3 horas)   (   ) Extrema urgência (com autorização do médico, sem prova cruzada)"),
                QStringLiteral("Assinatura e carimbo do médico: ______________________  CRM: ________  Data: ___/___/______  Hora: ______"),
                QStringLiteral("Uso da Fundação DIRERO"),
                QStringLiteral("Funcionário: ____________________  Data: ___/___/______  Hora: ______  Recebimento no hemocentro: ______"),
                QStringLiteral("Testes Pré-Transfusionais"),
                QStringLiteral("Tipagem do paciente: ______   Pesquisa de anticorpos irregulares: ______   Técnico responsável: ____________"),
                QStringLiteral("Liberação")},
               8, 0, 18);
    const char* const colunas[] = {"Nº Tubo Coleta", "Nº da Bolsa", "Produto", "ABO/Rh", "Validade", "Prova de Compat."};
    // A grid of six equal columns and five rows of 16 units. Row 0 holds the headings; rows 1 to 4
    // are empty framed cells for writing in, the last one starting at y + 64.
    for (int c = 0; c < 6; ++c)
        for (int i = 0; i < 5; ++i) {
            auto* cel = TextoFicha(corpo, c * (w / 6), y + i * 16, w / 6, i == 0 ? QString::fromUtf8(colunas[c]) : QString(), 7,
                                   report::Bold);
            cel->frame.setAll(true);
        }
    // Skips the 80 units of the grid plus a gap of 10 before the signatures.
    y += 5 * 16 + 10;
    textos(corpo, 0, y, w,
           {QStringLiteral("Assinatura do paciente ou responsável: ______________________________"),
            QStringLiteral("Técnico responsável: ____________________  Data: ___/___/______  Hora: ______")},
           8, 0, 20);
}

// Fills the fields the constructor created. The first two loops serve fields whose name equals the
// source column, from the attendance and from the patient; a field whose name differs, or whose
// text is computed, needs its own line below.
void TFicha_Transfusao::PreencheImpresso(const DadosFicha& d)
{
    codigoBarras->text = d.cps("CODIGOCPS");
    for (const char* c : {"CODIGOPAC", "A_NOME", "CODIGOPLA", "PRODUTO", "PLANO"})
        campos.poe(QString::fromLatin1(c), d.cps(c));
    for (const char* c : {"NASC", "IDENTIDADE", "TELEFONE", "CELULAR", "CARTAO"})
        campos.poe(QString::fromLatin1(c), d.pac(c));
    const QVariant nasc = d.paciente.value(QStringLiteral("NASC"));
    // Age is counted up to the attendance's A_DATAFAT rather than to today, so a reprint shows the
    // same age.
    const QDate data = d.dataCps("A_DATAFAT");
    const QDate nascimento = nasc.isNull() ? QDate() : nasc.toDate();
    // The setting chooses the age in words or in whole years. Without a birth date the years form
    // prints 0, while the other form receives an invalid date.
    campos.poe(QStringLiteral("IDADE"), SimFicha("idadecompleta") ? IdadeExtenso(data, nascimento)
                                                                  : QString::number(nasc.isNull() ? 0 : IdadeAnos(data, nascimento)));
    campos.poe(QStringLiteral("CONVENIO"), d.conv("A_NOME"));
    // Trimmed first, so a code made of blanks counts as missing and hides the field.
    const QString credenciamento = d.conv("CODCRED").trimmed();
    campos.poe(QStringLiteral("CODCRED"), credenciamento);
    // Without a credential code neither the caption nor the value takes room.
    campos.valores.value(QStringLiteral("CODCRED"))->enabled = !credenciamento.isEmpty();
    // Caption and value are separate labels, so both have to be switched. They are set on every
    // fill, which brings them back when a later attendance has a code.
    campos.legendas.value(QStringLiteral("CODCRED"))->enabled = !credenciamento.isEmpty();
    // The mobile number is still written by the loop above; this setting only keeps it and its
    // caption from printing.
    campos.valores.value(QStringLiteral("CELULAR"))->enabled = !SimFicha("fatendEndTel");
    campos.legendas.value(QStringLiteral("CELULAR"))->enabled = !SimFicha("fatendEndTel");
    campos.poe(QStringLiteral("MATRICULA"), MatriculaFicha(d));
    const bool outros = SimFicha("ExibeOutrosProntuarios");
    // Both record numbers depend on one setting. The captions are filled either way, so visibility
    // alone decides what prints.
    prontAmb->enabled = prontInt->enabled = outros;
    prontAmb->caption = QStringLiteral("Pront. Amb:") + d.pac("GAVETA");
    prontInt->caption = QStringLiteral("Pront. Int:") + d.pac("GAVETA1");
}

// Lays out the whole back page, since no attendance data is written to it later.
TFicha_TransfusaoVerso::TFicha_TransfusaoVerso()
    : TImpressoAtendimento(QStringLiteral("Informações Adicionais"), QStringLiteral("Ficha_TransfusaoVerso"), false)
{
    const qreal w = largura();
    report::Band* corpo = addBand(report::BandType::Title, report::px(700));
    corpo->name = QStringLiteral("Corpo");
    TextoFicha(corpo, 182, 0, w - 182, QStringLiteral("Informações Adicionais"), 12, report::Bold);
    qreal y = 30;
    // The fifth and sixth entries are one heading split over two labels, so each takes its own
    // step in the loop below.
    const char* const textosVerso[] = {
        "Os testes pré-transfusionais (tipagem ABO e Rh e prova de compatibilidade) são obrigatórios para todo sangue a ser "
        "transfundido, conforme a RDC 153 de 14 de junho de 2004.",
        "Em caso de emergência o médico poderá dispensar os testes e deverá então preencher o termo de responsabilidade abaixo.",
        "Termo de Responsabilidade",
        "(   ) Declaro estar ciente dos riscos da transfusão sem a realização dos testes pré-transfusionais e assumo a "
        "responsabilidade pela solicitação.",
        "Autorização de transfusão de hemocomponentes de",
        "heterogrupos e/ou menos incompatíveis",
        "(   ) Declaro estar ciente dos riscos da transfusão de hemocomponentes de heterogrupos e/ou menos incompatíveis e "
        "autorizo a sua liberação.",
        "(   ) Declaro estar ciente de que o paciente apresenta problema imuno-hematológico e autorizo a liberação do sangue "
        "definido pelo hemoterapeuta do hemocentro.",
        "Nome legível do médico solicitante: ______________________________________",
        "Assinatura e Carimbo: ______________________________   Data: ___/___/______   CRM: ____________"};
    // Each text gets a fixed step of 36 units whatever its length: the first sits at 30 and the
    // tenth at 354. A longer text has to fit its wrapped lines in that step or it runs into the
    // next.
    for (const char* t : textosVerso) {
        auto* l = TextoFicha(corpo, 0, y, w, QString::fromUtf8(t), 9);
        l->wordWrap = true;
        y += 36;
    }
}
