/*
 * Lays out, fills and shows the obstetric admission and discharge sheet. The constructor places
 * fixed captions and named value labels, and Prepara later writes to those labels by name and
 * renders. ImprimeFIAO controls the order: it positions the shared attendance, asks whether the
 * form is to be blank, then prepares and previews. Values are read from the shared CPS1 and
 * Paciente data sets, so Prepara needs them already on the right records.
 */
#include "inpatient/admission/xFIAO.h"

#include <memory>

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "inpatient/admission/xFormaGuardada.h"
#include "inpatient/admission/xImpressosInternacao.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/ui/Dialogs.h"

TFIAO::TFIAO()
{
    using report::px;
    title = QStringLiteral("FOLHA DE INTERNAÇÃO E ALTA HOSPITALAR EM OBSTERÍCIA");
    page.setPaper(report::Paper::A4);
    ControlesFicha& c = controles_;
    // The caption and value helpers take positions in design units, so the page width is divided
    // by px(1) to be usable beside numbers such as 64 or 360.
    const qreal largura = page.contentWidth() / px(1);
    report::Band* topo = addBand(report::BandType::PageHeader, px(100));
    cabecalho_ = new CabecalhoEmpresaInternacao(*topo, page.contentWidth());
    c.valor(topo, 0, 64, largura, "TITULO")->caption = title;
    c.rotulo(topo, 0, 80, 360, QStringLiteral("Ficha Para Evolução Médica/ Internação- Modelo 07"));

    report::Band* corpo = addBand(report::BandType::Title, px(700));
    qreal y = 0;
    // Places a caption and its value 2 units to the right of it. With x 100 and wr 40, the caption
    // spans 100 to 140 and the value starts at 142. Because y is captured by reference, advancing
    // it moves the pairs that follow.
    const auto par = [&](qreal x, const QString& rotulo, qreal wr, const char* nome, qreal wv) {
        c.rotulo(corpo, x, y, wr, rotulo);
        c.valor(corpo, x + wr + 2, y, wv, nome);
    };
    par(0, QStringLiteral("HORA:"), 40, "A_HORA", 50);
    par(100, QStringLiteral("DATA:"), 40, "A_DATAFAT", 70);
    par(230, QStringLiteral("Registro nº"), 70, "CODIGOCPS", 80);
    y += 16;
    par(0, QStringLiteral("NOME:"), 40, "NOME", 360);
    par(420, QStringLiteral("IDENTIDADE:"), 70, "IDENTIDADE", 120);
    y += 16;
    par(0, QStringLiteral("IDADE:"), 40, "IDADE", 80);
    par(130, QStringLiteral("COR"), 30, "COR", 110);
    par(280, QStringLiteral("ESTADO CIVIL"), 80, "ESTCIVIL", 100);
    y += 16;
    par(0, QStringLiteral("NATURALIDADE:"), 80, "NATURALIDADE", 180);
    par(280, QStringLiteral("PROFISSÃO:"), 70, "TRABALHO", 200);
    y += 16;
    par(0, QStringLiteral("ENDEREÇO:"), 60, "ENDERECO", 380);
    par(460, QStringLiteral("FONE:"), 40, "TELEFONE", 100);
    y += 16;
    par(0, QStringLiteral("LEITO:"), 40, "LEITO", 120);
    par(200, QStringLiteral("N Cartão de Gestante"), 120, "SISPRENATAL", 150);
    y += 16;
    par(0, QStringLiteral("PESSOA DE QUEM DEPENDE:"), 150, "DEPENDE", 300);
    y += 16;
    par(0, QStringLiteral("TRAZIDO POR:"), 80, "RESPONSAVEL", 300);
    y += 16;
    par(0, QStringLiteral("ENDEREÇO"), 60, "ENDERECORESP", 380);
    par(460, QStringLiteral("FONE:"), 40, "TELEFONERESP", 200);
    y += 24;
    // The sections start at y 152 and each leaves 90 units for handwriting, so the last starts at
    // 512 and ends at 602, inside the band's 700.
    for (const char* secao : {"ANTECEDENTES OBSTÉTRICOS: Gesta ____ Para ____ Aborto ____ DUM ___/___/____",
                              "EXAME OBSTÉTRICO: AU ______ BCF ______ Dinâmica ______ Toque ______",
                              "DIAGNÓSTICO:", "TRATAMENTO:", "EVOLUÇÃO / ALTA:"}) {
        c.rotulo(corpo, 0, y, largura, QString::fromUtf8(secao));
        y += 90;
    }
    rodape_ = new RodapeInternacao(*this, QStringLiteral("FIAO"));
}

TFIAO::~TFIAO()
{
    // Both helpers were created with new in the constructor and belong to this form. They are
    // released before the Report base is destroyed.
    delete cabecalho_;
    delete rodape_;
}

const report::Document& TFIAO::Prepara()
{
    using impint::campo;
    using impint::valorDe;
    previewMinimizeButton = false;
    cabecalho_->Preenche();
    rodape_->Preenche();
    ControlesFicha& c = controles_;
    // Every value label is emptied first, so a blank print does not keep the previous patient's
    // data. A value label added to the constructor needs its name here too.
    for (const char* n : {"A_HORA", "A_DATAFAT", "CODIGOCPS", "NOME", "IDENTIDADE", "IDADE", "COR", "ESTCIVIL",
                          "NATURALIDADE", "TRABALHO", "ENDERECO", "TELEFONE", "LEITO", "SISPRENATAL", "DEPENDE",
                          "RESPONSAVEL", "ENDERECORESP", "TELEFONERESP"})
        c.poe(n, QString());
    if (!branco) {
        db::DataSet* cps = Dados->CPS1;
        db::DataSet* p = Dados->Paciente;
        c.poe("A_HORA", impint::hora(valorDe(cps, "A_HORA")));
        c.poe("A_DATAFAT", impint::data(valorDe(cps, "A_DATAFAT")));
        c.poe("CODIGOCPS", campo(cps, "CODIGOCPS"));
        c.poe("NOME", campo(p, "A_NOME"));
        // These labels carry the same names as the patient's columns, so one name serves for both.
        for (const char* n : {"IDENTIDADE", "ESTCIVIL", "NATURALIDADE", "TRABALHO", "ENDERECO", "TELEFONE", "SISPRENATAL"})
            c.poe(n, campo(p, n));
        // Age is taken at the admission date, so a later reprint shows the same age.
        c.poe("IDADE", QString::number(IdadeAnos(valorDe(cps, "A_DATAFAT").toDate(), valorDe(p, "NASC").toDate())));
        c.poe("COR", impint::corDoPaciente(campo(p, "COR").trimmed()));
        // The attendance stores the bed's key, so its name is looked up. If no row is found, the
        // label stays empty.
        c.poe("LEITO", impint::linha(QStringLiteral("SELECT A_NOME FROM LEITOS WHERE LEITO = :L"),
                                     {{"L", valorDe(cps, "A_LEITO")}})
                           .value(QStringLiteral("A_NOME"))
                           .toString());
        c.poe("DEPENDE", campo(cps, "RESPONSAVEL"));
        c.poe("RESPONSAVEL", campo(cps, "RESPONSAVEL"));
        c.poe("ENDERECORESP", campo(cps, "ENDERECO"));
        const QString cel = campo(cps, "CELULAR").trimmed();
        // The mobile number follows after " / " only when it is not blank, so a lone telephone has
        // no trailing separator.
        c.poe("TELEFONERESP", campo(cps, "TELEFONE") + (cel.isEmpty() ? QString() : QStringLiteral(" / ") + cel));
    }
    return render();
}

TFIAO& FichaFIAO()
{
    return FormaUnica<TFIAO>();
}

void ImprimeFIAO(int codigocps)
{
    if (!impint::posicionaAtendimento(codigocps))
        return;
    TFIAO& f = FichaFIAO();
    // The answer is stored before Prepara, which reads it to decide whether to fill the labels.
    f.branco = ui::Dialogs::confirm(QStringLiteral("Imprimir Formulário em Branco?"));
    f.Prepara();
    MostraImpressaoInternacao(f, false);
}
