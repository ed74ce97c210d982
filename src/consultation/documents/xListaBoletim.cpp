/*
 * Builds the bulletin page once in the constructor and refills it for each print. The constructor
 * registers the value labels in `Valores` under a column name, and Prepara writes the captions
 * through the same names before rendering. Prepara reads one row for the bulletin and a second one
 * for its attendance, patient and plan. Preview and print go ahead only when it returned true, so
 * NUMERO has to be set before either is called.
 */
#include "consultation/documents/xListaBoletim.h"

#include "printing/xCabecalhoModelos.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Units.h"

// Takes the first candidate that is not blank, in the order attendance, patient, card. Blanks
// count as empty for the test, but the chosen text is returned untrimmed: "  ", "123", "9" gives
// "123". The card is the last resort and comes back even when it is empty.
QString MatriculaDoBoletim(const QString& doAtendimento, const QString& doPaciente, const QString& cartao)
{
    if (!doAtendimento.trimmed().isEmpty())
        return doAtendimento;
    if (!doPaciente.trimmed().isEmpty())
        return doPaciente;
    return cartao;
}

TListaBoletim::TListaBoletim()
{
    using report::px;
    title = QStringLiteral("Boletim do Paciente");
    page.setPaper(report::Paper::A4);
    // The page width expressed in design pixels, because the coordinates below are written in
    // pixels and converted with px() one by one.
    const qreal largura = page.contentWidth() / px(1);
    const QFont rotulo = report::font(QStringLiteral("Arial"), 8, report::Bold);
    const QFont normal = report::font(QStringLiteral("Arial"), 9);

    report::Band* cabecalho = addBand(report::BandType::PageHeader, px(100));
    empresa_ = modelosdoc::MontaCabecalhoEmpresa(*cabecalho, largura);
    cabecalho->addLabel(QRectF(0, px(82), px(largura), px(16)), QStringLiteral("Boletim do Paciente"))->font =
        report::font(QStringLiteral("Arial"), 12, report::Bold);

    report::Band* detalhe = addBand(report::BandType::Detail, px(150));
    // Places a legend and its value side by side; `w` is the width of the two together. The
    // legend's width is estimated at 5.5 pixels a character plus 4: "Nasc:" takes 31.5, so with x
    // = 410 and w = 150 the value starts at 441.5 and has 118.5 left. Without a legend the value
    // takes the whole width.
    const auto campo = [&](qreal x, qreal y, qreal w, const QString& legenda, const char* nome) {
        const qreal l = legenda.isEmpty() ? 0 : legenda.size() * 5.5 + 4;
        if (!legenda.isEmpty())
            detalhe->addLabel(QRectF(px(x), px(y), px(l), px(13)), legenda)->font = rotulo;
        report::Label* v = detalhe->addLabel(QRectF(px(x + l), px(y), px(w - l), px(13)), QString());
        v->font = normal;
        v->name = QString::fromLatin1(nome);
        // The name is the key Prepara uses to find the label. A name written there must be
        // registered here, since looking up an unknown key in the map yields a null pointer.
        Valores.insert(v->name, v);
    };
    detalhe->addLabel(QRectF(0, 0, px(100), px(13)), QStringLiteral(" Paciente "))->font = rotulo;
    campo(0, 14, 70, QString(), "CODIGOPAC");
    campo(75, 14, 330, QString(), "A_NOME");
    campo(410, 14, 150, QStringLiteral("Nasc:"), "NASC");
    campo(0, 28, largura, QStringLiteral("Endereço:"), "ENDERECO");
    campo(0, 42, 200, QStringLiteral("Telefone:"), "TELEFONE");
    campo(205, 42, 160, QStringLiteral("Cel.:"), "CELULAR");
    campo(370, 42, 190, QStringLiteral("Natural:"), "NATURALIDADE");
    detalhe->addLabel(QRectF(0, px(58), px(100), px(13)), QStringLiteral(" Documento "))->font = rotulo;
    campo(0, 72, 200, QStringLiteral("Matricula:"), "MATRICULA");
    campo(205, 72, 180, QStringLiteral("Doc. Identidade:"), "IDENTIDADE");
    campo(390, 72, 170, QStringLiteral("C.P.F.:"), "A_CPF");
    campo(0, 86, 200, QStringLiteral("Guia:"), "A_GUIA");
    campo(205, 86, 355, QStringLiteral("Convênio:"), "NOMECONVENIO");
    campo(0, 106, 200, QStringLiteral("Data:"), "DATAUSER1");
    campo(205, 106, 355, QStringLiteral("Profissional:"), "NOMEMEDICO");
    // The text has a band of its own below the fixed patient block, and its memo stretches with
    // the length of the bulletin.
    report::Band* texto = detalhe->addChild(px(16));
    Descricao = texto->add<report::Memo>(QRectF(0, 0, px(largura), px(14)));
    Descricao->autoStretch = true;
    Descricao->font = normal;

    report::Band* rodape = addBand(report::BandType::PageFooter, px(30));
    rodape_ = modelosdoc::MontaRodapeModelos(*rodape, largura, QStringLiteral("ListaBoletim"));
}

TListaBoletim::~TListaBoletim() = default;

bool TListaBoletim::Prepara()
{
    // Without the shared data object there is no connection to read from, so nothing is rendered.
    if (!Dados)
        return false;
    // The inner joins make the professional and the attendance mandatory: a bulletin lacking
    // either gives an empty row and is treated as not found.
    const QVariantMap b = agenda::Linha(
        *Dados,
        QStringLiteral("SELECT B.*, M.A_NOME AS NOMEMEDICO FROM BOLETIM B "
                       "INNER JOIN MEDICOS M ON (M.A_MEDICOS = B.A_MEDICOS) "
                       "INNER JOIN CPS1 C ON (C.CODIGOCPS = B.CODIGOCPS) WHERE B.NUMERO = :NUMERO ORDER BY B.DATAUSER1"),
        {{QStringLiteral("NUMERO"), NUMERO}});
    if (b.isEmpty())
        return false;
    // Labels keep their captions between prints, so they are emptied before the new patient is
    // written.
    for (report::Label* l : std::as_const(Valores))
        l->caption.clear();
    // The bulletin's own attendance, patient and plan, read for the print alone: the shared
    // datasets may stand on another patient and are never moved.
    const QVariantMap p = agenda::Linha(
        *Dados,
        QStringLiteral("SELECT P.*, C.MATRICULA AS MATRICULA_CPS, C.A_GUIA, CV.A_NOME AS NOMECONVENIO FROM CPS1 C "
                       "INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) "
                       "LEFT JOIN CONVENIO CV ON (CV.CONVENIO = C.CONVENIO) WHERE C.CODIGOCPS = :CODIGOCPS"),
        {{QStringLiteral("CODIGOCPS"), b.value(QStringLiteral("CODIGOCPS"))}});
    // Reads a patient column as trimmed text; a null or absent column gives an empty string, so a
    // missing attendance row does not fail here.
    const auto pac = [&p](const char* c) { return p.value(QString::fromLatin1(c)).toString().trimmed(); };
    const auto poe = [this](const char* nome, const QString& v) { Valores[QString::fromLatin1(nome)]->caption = v; };
    poe("CODIGOPAC", pac("CODIGOPAC"));
    // A filled APELIDO is printed in place of A_NOME.
    poe("A_NOME", pac("APELIDO").isEmpty() ? pac("A_NOME") : pac("APELIDO"));
    // A null date is left blank rather than formatted.
    const QVariant nasc = p.value(QStringLiteral("NASC"));
    poe("NASC", nasc.isNull() ? QString() : nasc.toDate().toString(QStringLiteral("dd/MM/yyyy")));
    poe("ENDERECO", pac("ENDERECO") + QStringLiteral(", ") + pac("NUMERO") + QStringLiteral(", ") + pac("BAIRRO") +
                        QStringLiteral(" ") + pac("COMPLEMENTO") + QStringLiteral(" - ") + pac("CIDADE") +
                        QStringLiteral("/") + pac("UF"));
    for (const char* c : {"TELEFONE", "CELULAR", "NATURALIDADE", "IDENTIDADE", "A_CPF", "A_GUIA", "NOMECONVENIO"})
        poe(c, pac(c));
    // MATRICULA_CPS is the alias of the attendance's own number; it keeps that column apart from
    // the patient's MATRICULA, which comes with P.*.
    poe("MATRICULA", MatriculaDoBoletim(pac("MATRICULA_CPS"), pac("MATRICULA"), pac("CARTAO")));
    const QVariant data = b.value(QStringLiteral("DATAUSER1"));
    poe("DATAUSER1", data.isNull() ? QString() : data.toDateTime().toString(QStringLiteral("dd/MM/yyyy")));
    poe("NOMEMEDICO", b.value(QStringLiteral("NOMEMEDICO")).toString());
    Descricao->lines = QStringList{modelosdoc::TextoImpresso(b.value(QStringLiteral("OBSERVACAO")))};
    modelosdoc::PreencheRodapeModelos(rodape_);
    modelosdoc::PreencheCabecalhoEmpresa(empresa_);
    // The captions already hold everything, so no data set drives the bands.
    setDataSet(nullptr);
    render();
    return true;
}

void TListaBoletim::Visualiza()
{
    if (Prepara())
        preview();
}

void TListaBoletim::Imprime()
{
    if (Prepara())
        print();
}
