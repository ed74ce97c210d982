/*
 * Lays out and fills the print of one debit note. The constructor builds the bands once and
 * registers the value labels by name. Prepara opens the note and its lines, then writes the
 * company, note and patient texts into those labels, while the detail band takes its values from
 * NotaDebito row by row. Prepara has to return true before printing, and Fecha releases the
 * queries afterwards. The labels keep their texts until the next successful Prepara.
 */
#include "billing/catalogue/prices/xFicha_Debito.h"

#include <QImage>

#include "billing/catalogue/prices/xNotaDebito.h"
#include "billing/catalogue/xTextoDaEmpresa.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"

TFicha_Debito::TFicha_Debito()
{
    using report::px;
    title = QStringLiteral("Relatório do TREVANO - Ficha aviso de alta");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 10, 10};
    const TDados::Conexoes& c = Dados->conexoes();
    NtDebito = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    NtDebito->sql().setLines({QStringLiteral("SELECT ID, CODIGOCPS, DATA FROM NTDEBITO WHERE ID = :ID")});
    NotaDebito = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    // The left join keeps lines whose ward is not found in ALAS; they print with an empty A_NOME.
    NotaDebito->sql().setLines({QStringLiteral("SELECT N.*, A.A_NOME FROM NOTADEBITO N LEFT JOIN ALAS A ON (A.A_ALA = N.ALA) "
                                               "WHERE N.NOTADEBITO = :ID ORDER BY N.ID")});
    // TOTAL is not in the SELECT; onCalcFields fills it for each row from INICIO and FIM.
    NotaDebito->addField(QStringLiteral("TOTAL"), db::FieldType::Time, 0, db::FieldKind::Calculated);
    NotaDebito->onCalcFields = [](db::DataSet& d) {
        const db::Field& fim = d.field(QStringLiteral("FIM"));
        // A line without FIM is still open, so it gets an invalid QTime and a cleared TOTAL
        // instead of a length of zero. An invalid result from the calculation is cleared in the
        // same way.
        const QTime t = fim.isNull() ? QTime() : TotalPeriodoNotaDebito(d.field(QStringLiteral("INICIO")).asTime(), fim.asTime());
        if (t.isValid())
            d.field(QStringLiteral("TOTAL")).setValue(t);
        else
            d.field(QStringLiteral("TOTAL")).clear();
    };
    // The display formats are set after each opening, when the fields of the SELECT are there to
    // receive them.
    NotaDebito->afterOpen = [](db::DataSet& d) {
        for (const char* h : {"INICIO", "FIM", "TOTAL"})
            d.field(QString::fromLatin1(h)).displayFormat = QStringLiteral("hh:nn");
    };
    // The content width is turned back into px units, so that px(largura) further down gives the
    // full width again.
    const qreal largura = page.contentWidth() / px(1);

    report::Band* topo = addBand(report::BandType::PageHeader, px(230));
    const auto rotulo = [&](report::Band* b, qreal x, qreal y, qreal w, const QString& texto, bool negrito = false,
                            int tamanho = 8) {
        auto* l = b->addLabel(QRectF(px(x), px(y), px(w), px(14)), texto);
        l->font = report::font(QStringLiteral("Arial"), tamanho, negrito ? report::Bold : report::Regular);
        return l;
    };
    // Adds an empty label and registers it in valores_, through which Prepara finds it. Names must
    // be unique, because a repeated one would replace the earlier pointer and leave that label
    // without text.
    const auto valor = [&](report::Band* b, qreal x, qreal y, qreal w, const char* nome, bool negrito = false,
                           int tamanho = 8) {
        report::Label* l = rotulo(b, x, y, w, {}, negrito, tamanho);
        l->name = QString::fromLatin1(nome);
        valores_[l->name] = l;
        return l;
    };
    w_Logo = topo->add<report::Picture>(QRectF(0, 0, px(90), px(60)));
    w_Logo->name = QStringLiteral("w_Logo");
    w_Logo->stretch = true;
    w_Logo->keepRatio = true;
    valor(topo, 100, 0, 420, "w_Empresa", true, 10);
    valor(topo, 100, 16, 420, "w_CNPJ");
    valor(topo, 100, 30, 420, "w_Endereco");
    valor(topo, 100, 44, 420, "w_Cidade");
    valor(topo, 100, 58, 420, "w_Telefone");
    rotulo(topo, 530, 0, 180, QStringLiteral("Nota de Debito"), true, 12);
    rotulo(topo, 530, 20, 100, QStringLiteral("Nota de Debito nº:"), true);
    valor(topo, 632, 20, 80, "w_ID");
    rotulo(topo, 530, 34, 100, QStringLiteral("Data:"), true);
    valor(topo, 632, 34, 80, "w_Data");
    rotulo(topo, 530, 48, 100, QStringLiteral("Atendimento"), true);
    valor(topo, 632, 48, 80, "w_Atendimento");
    topo->add<report::Shape>(QRectF(0, px(78), px(largura), px(110)), report::ShapeType::Rectangle);
    rotulo(topo, 6, 80, 80, QStringLiteral(" Paciente "), true);
    qreal y = 96;
    // Captures y by reference, so each y += 16 between calls moves the next pair down: the rows
    // stand at 96, 112, 128 and 144. The last one ends at 158, inside the rectangle that runs from
    // 78 to 188.
    const auto linha = [&](const QString& titulo, const char* nome, qreal x, qreal w) {
        rotulo(topo, x, y, 70, titulo, true);
        valor(topo, x + 72, y, w, nome);
    };
    linha(QStringLiteral("Nome:"), "w_Nome", 6, 380);
    linha(QStringLiteral("Registro:"), "w_Registro", 480, 150);
    y += 16;
    linha(QStringLiteral("Responsável:"), "w_Responsavel", 6, 380);
    linha(QStringLiteral("Telefone:"), "w_TelefonePac", 480, 150);
    y += 16;
    linha(QStringLiteral("Endereço:"), "w_EnderecoPac", 6, 620);
    y += 16;
    linha(QStringLiteral("Natural:"), "w_Natural", 6, 200);
    linha(QStringLiteral("Nasc:"), "w_Nasc", 300, 100);
    linha(QStringLiteral("Idade:"), "w_Idade", 480, 100);
    y = 200;
    // Titles and detail fields share these positions, which keeps them aligned. The titles at y
    // 200 end at 214, just above the line at 216.
    const struct {
        const char* titulo;
        qreal x, w;
    } colunas[] = {{"Ala", 0, 130}, {"Descrição", 132, 220}, {"Observação", 354, 150},
                   {"Inicial", 506, 60},  {"Final", 568, 60},       {"Total", 630, 60}};
    for (const auto& col : colunas)
        rotulo(topo, col.x, y, col.w, QString::fromUtf8(col.titulo), true);
    topo->add<report::Shape>(QRectF(0, px(216), px(largura), px(1)), report::ShapeType::HorizontalLine);

    report::Band* det = addBand(report::BandType::Detail, px(16));
    // Same order and length as colunas, since the loop pairs them by index: index 3 puts INICIO
    // under "Inicial" at x 506.
    const char* campos[] = {"A_NOME", "DESCRICAO", "OBSERVACAO", "INICIO", "FIM", "TOTAL"};
    for (int i = 0; i < 6; ++i) {
        auto* t = det->add<report::DataText>(QRectF(px(colunas[i].x), 0, px(colunas[i].w), px(14)), NotaDebito.get(),
                                             QString::fromLatin1(campos[i]));
        t->name = QString::fromLatin1(campos[i]);
        t->font = report::font(QStringLiteral("Arial"), 8);
    }

    report::Band* rodape = addBand(report::BandType::PageFooter, px(20));
    rodape->add<report::Shape>(QRectF(0, 0, px(largura), px(1)), report::ShapeType::HorizontalLine);
    rodape->add<report::SystemData>(QRectF(0, px(4), px(80), px(14)), report::SystemKind::Time);
    rodape->add<report::SystemData>(QRectF(px(90), px(4), px(90), px(14)), report::SystemKind::Date);
    rodape->add<report::SystemData>(QRectF(px(200), px(4), px(120), px(14)), report::SystemKind::PageNumber,
                                    QStringLiteral("Página: "));
    rotulo(rodape, 600, 4, 110, QStringLiteral("Ficha_Debito"));
    setDataSet(NotaDebito.get());
}

TFicha_Debito::~TFicha_Debito() = default;

// Gives null for a name that was not registered; the label still belongs to its band.
report::Label* TFicha_Debito::Valor(const QString& nome) const
{
    const auto it = valores_.find(nome);
    return it == valores_.end() ? nullptr : it->second;
}

bool TFicha_Debito::Prepara(int id)
{
    // Closing first makes both queries run again with the new id, even when another note is still
    // open.
    Fecha();
    NtDebito->param(QStringLiteral("ID")).setValue(id);
    NtDebito->open();
    // At this point the lines are still closed and no label has been touched, so after a false
    // return the labels show the previous note's texts.
    if (NtDebito->isEmpty())
        return false;
    NotaDebito->param(QStringLiteral("ID")).setValue(id);
    NotaDebito->open();
    // A name missing from valores_ is passed over without an error, so renaming a label in the
    // constructor means renaming it here too.
    const auto poe = [this](const char* nome, const QString& texto) {
        if (report::Label* l = Valor(QString::fromLatin1(nome)))
            l->caption = texto;
    };
    poe("w_Empresa", TextoDaEmpresa("RAZAOSOCIAL"));
    poe("w_CNPJ", QStringLiteral("CNPJ: ") + TextoDaEmpresa("CNPJ"));
    poe("w_Endereco", TextoDaEmpresa("ENDERECO"));
    poe("w_Cidade", TextoDaEmpresa("CIDADE") + QStringLiteral("/") + TextoDaEmpresa("UF"));
    poe("w_Telefone", TextoDaEmpresa("TELEFONE") + QStringLiteral("  ") + TextoDaEmpresa("EMAIL"));
    // The logo is emptied first, so that the previous one does not remain when there is no company
    // row or no LOGO field. Bytes that QImage cannot read also give an empty image.
    w_Logo->image = QImage();
    if (Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty())
        if (db::Field* f = Dados->Empresas->findField(QStringLiteral("LOGO")))
            w_Logo->image = QImage::fromData(f->asBytes());
    const int codigocps = NtDebito->field(QStringLiteral("CODIGOCPS")).asInteger();
    poe("w_ID", NtDebito->field(QStringLiteral("ID")).asString());
    poe("w_Data", NtDebito->field(QStringLiteral("DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
    poe("w_Atendimento", QString::number(codigocps));

    // The note's own attendance and patient.
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // The values below are read by position, 0 for A_NOME up to 11 for A_DATA, so a new column
    // belongs at the end of the list. The inner join gives no row when the attendance has no
    // patient.
    q.setSql(QStringLiteral("SELECT P.A_NOME, C.RESPONSAVEL, P.TELEFONE, P.ENDERECO, P.NUMERO, P.BAIRRO, P.CIDADE, P.UF, "
                            "P.NATURALIDADE, P.NASC, P.CODIGOPAC, C.A_DATA FROM CPS1 C "
                            "INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) WHERE C.CODIGOCPS = :CODIGOCPS"));
    q.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    q.execute();
    const bool achou = q.next();
    // Without a row the patient texts become blank, which clears those of an earlier note; Prepara
    // still returns true, because the note itself exists.
    const auto v = [&](int i) { return achou ? q.value(i).toString().trimmed() : QString(); };
    poe("w_Nome", v(0));
    poe("w_Responsavel", v(1));
    poe("w_TelefonePac", v(2));
    poe("w_EnderecoPac", achou ? v(3) + QStringLiteral(", ") + v(4) + QStringLiteral(", ") + v(5) + QStringLiteral(" - ") +
                                     v(6) + QStringLiteral("/") + v(7)
                               : QString());
    poe("w_Natural", v(8));
    const QDate nasc = achou ? q.value(9).toDate() : QDate();
    // An invalid date turns into an empty text, so an unknown birth date prints blank.
    poe("w_Nasc", nasc.toString(QStringLiteral("dd/MM/yyyy")));
    poe("w_Registro", v(10));
    // The age is taken at the attendance's A_DATA, not today, so a reprint years later shows the
    // same age.
    poe("w_Idade", achou && nasc.isValid() ? QString::number(IdadeAnos(q.value(11).toDate(), nasc)) : QString());
    if (achou)
        q.close();
    return true;
}

// Also runs at the start of Prepara, so it meets datasets that have not been opened yet.
void TFicha_Debito::Fecha()
{
    NotaDebito->close();
    NtDebito->close();
}
