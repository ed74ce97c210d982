/*
 * Draws an A4 page with one block of captions and values and fills it from the current attendance.
 * The constructor creates the labels once and keeps the value labels in valores_, keyed by source
 * name. Gera() and Visualiza() both run preenche() first, then render or preview the same labels.
 * preenche() expects CPS1 to be on the attendance already, and positions the other records from
 * there.
 */
#include "printing/labels/xFicha_CPSMD.h"

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "printing/labels/xEtiquetaGrande.h"
#include "printing/xValorDoDataSet.h"

TFicha_CPSMD::TFicha_CPSMD(TDados& dados) : dados_(dados)
{
    title = QStringLiteral("Etiqueta Grande Modelo II");
    previewMinimizeButton = false;
    page.setPaper(report::Paper::A4);
    page.margins.top = 25;
    page.margins.bottom = 11;
    page.margins.left = 15;
    page.margins.right = 6;
    // The constructor attaches no dataset, so the page has to print without any records behind it.
    printIfEmpty = true;
    // The height of 62 holds ten rows of 5.5 with a gap of 0.5: nine from the table end at 54 and
    // the screening row runs from 54 to 59.5. One more row would end at 65.5 and needs a higher
    // band.
    report::Band* bloco = addBand(report::BandType::Title, 62);
    bloco->name = QStringLiteral("Bloco");
    const qreal altura = 5.5;
    // Caption, x, caption width, value width, source; one row per line of the block.
    struct Campo {
        const char* rotulo;
        qreal x, largura, larguraValor;
        const char* nome;
    };
    const std::vector<std::vector<Campo>> linhas{
        {{"Data:", 0, 12, 30, "A_DATAFAT"}, {"Hora:", 50, 12, 20, "A_HORA"}},
        {{"Nome:", 0, 13, 110, "A_NOME"}, {"Prontuário:", 125, 25, 30, "CODIGOPAC"}},
        {{"Nascimento:", 0, 25, 25, "NASC"}, {"Idade:", 55, 14, 25, "IDADE"}, {"Sexo:", 100, 13, 15, "SEXO"}},
        {{"Raça:", 0, 13, 60, "COR"}},
        {{"Endereço:", 0, 21, 165, "ENDERECO"}},
        {{"Telefone:", 0, 21, 60, "TELEFONE"}},
        {{"Responsável:", 0, 27, 120, "SEGURADO"}},
        {{"RG:", 0, 9, 50, "IDENTIDADE"}, {"CNS:", 70, 11, 60, "CARTAO"}},
        {{"Profissional:", 0, 28, 70, "MEDICO"}, {"Atendente:", 105, 23, 60, "ATENDENTE"}},
    };
    qreal y = 0;
    for (const auto& linha : linhas) {
        for (const Campo& c : linha) {
            impresso::rotuloArial(*bloco, QRectF(c.x, y, c.largura, altura), QString::fromUtf8(c.rotulo), 12, report::Bold);
            // The name is the key that preenche() writes by. A repeated name would replace the
            // earlier entry, and that label would stay blank.
            valores_.insert(QString::fromLatin1(c.nome),
                            impresso::rotuloArial(*bloco, QRectF(c.x + c.largura, y, c.larguraValor, altura), QString(), 12));
        }
        y += altura + 0.5;
    }
    // These labels are fixed text and are not kept in valores_; their brackets are left empty on
    // the printed page.
    impresso::rotuloArial(*bloco, QRectF(0, y, 25, altura), QStringLiteral("Triagem:"), 12, report::Bold);
    impresso::rotuloArial(*bloco, QRectF(27, y, 45, altura), QStringLiteral("Hipertensão:(   )"), 12);
    impresso::rotuloArial(*bloco, QRectF(75, y, 45, altura), QStringLiteral("Diabetes: (   )"), 12);
}

QString TFicha_CPSMD::Endereco(const QString& rua, const QString& numero, const QString& bairro,
                               const QString& complemento, const QString& cidade, const QString& uf, bool aparaRua)
{
    // The separators are written even around empty parts: "Rua A", "10", "Centro", no complement,
    // "Salvador" and "BA" give "Rua A, 10, Centro  - Salvador/BA", with two blanks before the
    // dash.
    return (aparaRua ? rua.trimmed() : rua) + QStringLiteral(", ") + numero + QStringLiteral(", ") + bairro +
           QStringLiteral(" ") + complemento + QStringLiteral(" - ") + cidade + QStringLiteral("/") + uf;
}

const report::Document& TFicha_CPSMD::Gera()
{
    preenche();
    return render();
}

void TFicha_CPSMD::Visualiza()
{
    preenche();
    preview();
}

void TFicha_CPSMD::preenche()
{
    // The labels outlive each print, so the previous attendance's values are wiped before the new
    // ones are read.
    for (report::Label* l : std::as_const(valores_))
        l->caption.clear();
    db::DataSet* cps = dados_.CPS1;
    impresso::PosicionaEtiquetaGrande(dados_);
    db::DataSet* p = dados_.Paciente;
    // The name must exist in valores_: for an unknown one value() returns null, which is
    // dereferenced here. A new value therefore needs its row in the constructor first.
    const auto poe = [this](const char* nome, const QString& texto) { valores_.value(QString::fromLatin1(nome))->caption = texto; };
    const QDate data = cps->field(QStringLiteral("A_DATAFAT")).asDate();
    poe("A_DATAFAT", data.toString(QStringLiteral("dd/MM/yyyy")));
    // A null hour prints blank, so it can't be mistaken for midnight, which prints as 00:00.
    poe("A_HORA", cps->field(QStringLiteral("A_HORA")).isNull()
                      ? QString()
                      : cps->field(QStringLiteral("A_HORA")).asTime().toString(QStringLiteral("hh:mm")));
    for (const char* c : {"A_NOME", "CODIGOPAC", "SEXO", "COR", "TELEFONE", "SEGURADO", "IDENTIDADE", "CARTAO"})
        poe(c, impresso::valorDe(p, c));
    // A closed or empty patient dataset, or a null birth date, leaves an invalid date: NASC then
    // prints blank and IDADE prints "0 anos".
    const QDate nasc = p->active() && !p->isEmpty() && !p->field(QStringLiteral("NASC")).isNull()
                           ? p->field(QStringLiteral("NASC")).asDate()
                           : QDate();
    poe("NASC", nasc.toString(QStringLiteral("dd/MM/yyyy")));
    // The age is counted at the attendance date, so a reprint years later shows the same one.
    poe("IDADE", QString::number(nasc.isValid() ? IdadeAnos(data, nasc) : 0) + QStringLiteral(" anos"));
    poe("ENDERECO", Endereco(impresso::valorDe(p, "ENDERECO"), impresso::valorDe(p, "NUMERO"), impresso::valorDe(p, "BAIRRO"),
                             impresso::valorDe(p, "COMPLEMENTO"), impresso::valorDe(p, "CIDADE"), impresso::valorDe(p, "UF"), true));
    poe("ATENDENTE", impresso::valorDe(dados_.Vendedor, "A_NOME"));

    poe("MEDICO", impresso::NomeDoResponsavelEmMedicos(dados_, cps->field(QStringLiteral("MEDRESP")).asInteger()));
}
