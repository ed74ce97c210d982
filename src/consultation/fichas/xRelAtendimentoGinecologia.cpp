/*
 * Lays out a one-record A4 report in the constructor and binds it to a query that takes the
 * record's INDICE. Short values sit in DataText controls that read the dataset by column name. The
 * four long texts go to memos, which the detail band's beforePrint fills from the current row.
 * Abre has to run before the print, because the constructor only prepares the query and leaves it
 * unopened. Positions in the tables are plain units that px() scales, and the lower part of the
 * page is placed by a running y.
 */
#include "consultation/fichas/xRelAtendimentoGinecologia.h"

#include <span>

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "data/xDataSetFatura.h"
#include "platform/db/DataSet.h"
#include "platform/report/DataPicture.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Shape.h"

// The report keeps raw pointers to the dataset and the memos, and the band callback captures this,
// so the object has to stay where it was built for as long as it prints.
TRelAtendimentoGinecologia::TRelAtendimentoGinecologia(TDados& dados) : dados_(dados)
{
    using report::px;
    title = QStringLiteral("RelAtendimentoGinecologia");
    page.setPaper(report::Paper::A4);
    // A record missing its plan, professional, specialty or user still prints, with that
    // field empty.
    AtendimentoGinecologia = DataSetFatura(dados, nullptr, "AtendimentoGinecologia", {
        "SELECT REL_MED_GINECOLOGIA.*, PACIENTE.A_NOME AS NOME_PACIENTE, CPS1.A_DATAFAT, CPS1.A_HORA, PACIENTE.SEXO,",
        "  PACIENTE.NASC, PACIENTE.NATURALIDADE, CPS1.MATRICULA, PACIENTE.ENDERECO, PACIENTE.BAIRRO, PACIENTE.CIDADE,",
        "  PACIENTE.UF, PACIENTE.CEP, PACIENTE.MAE, CONVENIO.A_NOME AS NOME_CONVENIO, CONVPLANO.DESCRICAO,",
        "  PACIENTE.TELEFONE, PACIENTE.CIVIL, PACIENTE.TRABALHO, CPS1.IDENTIDADE, MEDICOS.A_NOME AS NOME_MEDICO,",
        "  ESPECIALIDADE.NOME AS NOME_ESPECIALIDADE, USUARIOS.A_NOME AS NOME_USUARIO,",
        "  TRIM(COALESCE(CPS1.A_CID, '') || ' - ' || COALESCE(CID.DESCR, '')) AS CID",
        "FROM REL_MED_GINECOLOGIA",
        "JOIN CPS1 ON (CPS1.CODIGOCPS = REL_MED_GINECOLOGIA.CODIGOCPS)",
        "LEFT JOIN PACIENTE ON (PACIENTE.CODIGOPAC = CPS1.CODIGOPAC)",
        "LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = CPS1.CONVENIO)",
        "LEFT JOIN CONVPLANO ON (CONVPLANO.CODIGO = CPS1.PLANO)",
        "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS1.MEDRESP)",
        "LEFT JOIN ESPECIALIDADE ON (ESPECIALIDADE.CODESP = CPS1.ESPECIALIDADE)",
        "LEFT JOIN USUARIOS ON (USUARIOS.CODIGO = CPS1.CODIGO)",
        "LEFT JOIN CID ON (CID.CID10 = CPS1.A_CID)",
        "WHERE REL_MED_GINECOLOGIA.INDICE = :indice",
    });
    // Idade has no column in the query; it is added as a calculated field before the first open so
    // that the "Idade" entry of the table below can bind to it like a stored column.
    AtendimentoGinecologia->addField(QStringLiteral("Idade"), db::FieldType::Integer, 0, db::FieldKind::Calculated);
    AtendimentoGinecologia->onCalcFields = [](db::DataSet& ds) {
        // The age counts up to the current date, not to the attendance date, so printing an old
        // record again in a later year can show a higher age.
        ds.field(QStringLiteral("Idade")).setValue(IdadeAnos(QDate::currentDate(), ds.field(QStringLiteral("NASC")).asDate()));
    };
    setDataSet(AtendimentoGinecologia);
    // The usable width between the margins, already scaled; it must be read after the paper is
    // set, since the full-width and right-aligned controls below depend on it.
    const qreal largura = page.contentWidth();
    db::DataSet* q = AtendimentoGinecologia;

    // The logo takes the first 70 units of the header, and the company name and the sheet's name
    // start at 80 to clear it.
    auto* cab = addBand(report::BandType::PageHeader, px(50));
    cab->name = QStringLiteral("PageHeaderBand1");
    if (dados.Empresas)
        cab->add<report::DataPicture>(QRectF(0, 0, px(70), px(45)), dados.Empresas, QStringLiteral("LOGO"));
    auto* empresa = cab->add<report::DataText>(QRectF(px(80), 0, largura - px(80), px(18)), dados.Empresas,
                                               QStringLiteral("RAZAOSOCIAL"));
    empresa->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    cab->addLabel(QRectF(px(80), px(22), px(300), px(16)), QStringLiteral("Ficha de prontuário médico"))->font =
        report::font(QStringLiteral("Arial"), 10, report::Bold);

    auto* d = addBand(report::BandType::Detail, px(600));
    d->name = QStringLiteral("DetailBand1");
    d->addLabel(QRectF(0, 0, largura, px(16)), QStringLiteral("Ficha de atendimento"))->font =
        report::font(QStringLiteral("Arial"), 10, report::Bold);
    // One caption and value pair. The coordinates are unscaled and relative to the group's base.
    // An empty rotulo prints the value alone, a null campo prints fixed text alone, and a null
    // mascara leaves the value without a display format.
    struct Item {
        const char* rotulo;
        const char* campo;
        qreal x, y, largura;
        const char* mascara;
    };
    static const Item itens[] = {
        {"Prontuário", "CODIGOCPS", 0, 20, 80, nullptr},         {"Emissão", "A_DATAFAT", 160, 20, 80, "dd/mm/yyyy"},
        {"Hora", "A_HORA", 320, 20, 60, "hh:nn"},                {"Nome do paciente", "NOME_PACIENTE", 0, 36, 300, nullptr},
        {"Sexo", "SEXO", 420, 36, 30, nullptr},                  {"Data nascimento", "NASC", 0, 52, 80, "dd/mm/yyyy"},
        {"Naturalidade", "NATURALIDADE", 180, 52, 120, nullptr}, {"Idade", "Idade", 400, 52, 40, nullptr},
        {"Matricula", "MATRICULA", 0, 68, 120, nullptr},         {"Endereço", "ENDERECO", 0, 84, 300, nullptr},
        {"Bairro", "BAIRRO", 0, 100, 150, nullptr},              {"Cidade", "CIDADE", 230, 100, 140, nullptr},
        {"UF", "UF", 440, 100, 30, nullptr},                     {"CEP", "CEP", 500, 100, 70, nullptr},
        {"Nome da Mãe/Responsável", "MAE", 0, 116, 300, nullptr}, {"Convênio", "NOME_CONVENIO", 0, 132, 200, nullptr},
        {"Plano", "DESCRICAO", 300, 132, 150, nullptr},          {"Telefone", "TELEFONE", 0, 148, 100, nullptr},
        {"Estado Civil", "CIVIL", 180, 148, 60, nullptr},        {"Profissão", "TRABALHO", 320, 148, 150, nullptr},
        {"Documento", "IDENTIDADE", 0, 164, 120, nullptr},       {"Médico", "NOME_MEDICO", 0, 180, 250, nullptr},
        {"Especialidade", "NOME_ESPECIALIDADE", 330, 180, 200, nullptr},
        {"Data Atendimento", "A_DATAFAT", 0, 196, 80, "dd/mm/yyyy"}, {"Usuário", "NOME_USUARIO", 200, 196, 200, nullptr},
    };
    // Each caption followed by its value, from `base` down.
    const auto pares = [&](std::span<const Item> lista, qreal base, bool negrito) {
        // Draws both tables, the identification in bold and the history in regular type; only the
        // captions take the font chosen here.
        for (const Item& i : lista) {
            const QString rotulo = QString::fromUtf8(i.rotulo);
            // The caption's width is estimated from its length, 6 units a character plus 6, and
            // the value starts where it ends. "Sexo" at 420 gets 4 * 6 + 6 = 30, so its value
            // starts at 450. Counting after the UTF-8 conversion makes an accented letter count
            // once.
            const qreal w = rotulo.isEmpty() ? 0 : qreal(rotulo.size()) * 6 + 6;
            if (!rotulo.isEmpty())
                d->addLabel(QRectF(px(i.x), base + px(i.y), px(w), px(14)), rotulo)->font =
                    report::font(QStringLiteral("Arial"), 8, negrito ? report::Bold : report::Regular);
            // The value's box is 20 units wider than the table says, 50 for Sexo's 30, which
            // leaves some slack when a value runs longer than planned.
            if (i.campo)
                d->add<report::DataText>(QRectF(px(i.x + w), base + px(i.y), px(i.largura + 20), px(14)), q,
                                         QString::fromLatin1(i.campo),
                                         i.mascara ? QString::fromLatin1(i.mascara) : QString());
        }
    };
    // The last identification row is at 196 and 14 high, so it ends at 210, just above the 216
    // where the sections start.
    pares(itens, 0, true);
    // From here y is the top of the next free row, already scaled. secao moves it by itself, while
    // the other blocks add their own height, so the order of the statements is the order on paper.
    qreal y = px(216);
    // Puts a bold title and an empty memo at y and moves y on by 15 + 44 = 59 units. The memo is
    // returned because its text is known only when the band prints.
    const auto secao = [&](const QString& titulo) {
        d->addLabel(QRectF(0, y, largura, px(14)), titulo)->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
        y += px(15);
        auto* m = d->add<report::Memo>(QRectF(0, y, largura, px(40)));
        y += px(44);
        return m;
    };
    QRMemoQueixaPrincipal = secao(QStringLiteral("Queixa principal / Historico da doença"));
    QRMemoInterrogatorioEspecial = secao(QStringLiteral("Interrogatório especial"));
    // Rows here are relative to the y passed to pares. Entries such as "/ 4" and "anos" have no
    // column and print as a suffix to the value on their left; DUM_1 and COLICA_ANOS have no
    // caption of their own.
    static const Item historico[] = {
        {"Menarca:", "MENARCA", 0, 0, 30, nullptr},          {"DUM:", "DUM", 90, 0, 70, "dd/mm/yyyy"},
        {"", "DUM_1", 200, 0, 40, nullptr},                  {"Sangramento:", "SANGRAMENTO", 250, 0, 20, nullptr},
        {"/ 4", nullptr, 350, 0, 0, nullptr},                {"Cólica:", "COLICA", 390, 0, 20, nullptr},
        {"/ 4", nullptr, 460, 0, 0, nullptr},                {"", "COLICA_ANOS", 490, 0, 20, nullptr},
        {"anos", nullptr, 520, 0, 0, nullptr},               {"Metrorragia:", "METRORRAGIA", 0, 16, 20, nullptr},
        {"Espanomenorreico:", "ESPANOMENORREICO", 110, 16, 20, nullptr},
        {"Potimenorreico:", "POTIMENORREICO", 250, 16, 20, nullptr},
        {"Eumenorreico:", "EUMENORREICO", 380, 16, 20, nullptr}, {"Coitarca:", "COITARCA", 0, 32, 40, nullptr},
        {"Libido:", "LIBIDO", 110, 32, 40, nullptr},         {"Orgasmo:", "ORGASMO", 220, 32, 40, nullptr},
        {"Inativa:", "INATIVA", 330, 32, 40, nullptr},       {"Contracepção:", "CONTRACEPCAO", 0, 48, 30, nullptr},
        {"G:", "G", 120, 48, 20, nullptr},                   {"P:", "P", 160, 48, 20, nullptr},
        {"NAT:", "NAT", 200, 48, 20, nullptr},               {"CES:", "CES", 250, 48, 20, nullptr},
        {"FO:", "FO", 300, 48, 20, nullptr},                 {"NM:", "NM", 340, 48, 20, nullptr},
        {"A:", "A", 390, 48, 20, nullptr},                   {"DPP:", "DPP", 0, 64, 70, "dd/mm/yyyy"},
        {"Semana:", "SEMANAS", 110, 64, 30, nullptr},        {"T.A.:", "TA", 190, 64, 30, nullptr},
        {"Peso:", "PESO", 260, 64, 30, nullptr},             {"FU:", "FU", 330, 64, 30, nullptr},
        {"BCF:", "BCF", 390, 64, 30, nullptr},
    };
    // The history starts at 216 + 2 * 59 = 334. Its last row, at 64, ends at 78, so the step of 84
    // leaves a gap of 6 before the next section; a fifth extra row would need a larger step.
    pares(historico, y, false);
    y += px(84);
    QRMemoExameGinecologico = secao(QStringLiteral("Exames Ginecológicos (Mamas, Genitália, Ex. Especular Toque)"));
    QRMemoCondutaTratamentoEncaminhamento = secao(QStringLiteral("Conduta / Tratamento / Encaminhamento"));
    d->addLabel(QRectF(0, y, px(180), px(14)), QStringLiteral("CID / Suspeita diagnóstica"))->font =
        report::font(QStringLiteral("Arial"), 8, report::Bold);
    // The query has already joined code and description into this one column. COALESCE is needed
    // there because in SQL a null description would turn the whole concatenation into null and
    // lose the code too.
    d->add<report::DataText>(QRectF(px(182), y, largura - px(182), px(14)), q, QStringLiteral("CID"));
    y += px(50);
    d->addLabel(QRectF(0, y, px(260), px(14)), QStringLiteral("Ass. paciente/responsável:"));
    d->addLabel(QRectF(px(300), y, px(260), px(14)), QStringLiteral("Ass. do médico:"));
    // Replaces the 600 given when the band was created with the height really used: 334 + 84 + 2 *
    // 59 + 50 + 20 = 606 units.
    d->height = y + px(20);
    // The memos are not bound to the dataset, so their text is copied just before the band prints,
    // when the row is open. Each pair ties a memo to its column, and a new section needs an entry
    // here as well as a secao call.
    d->beforePrint = [this](report::Band&, bool&) {
        const std::pair<report::Memo*, const char*> memos[] = {
            {QRMemoQueixaPrincipal, "QUEIXA_HISTORICO"},
            {QRMemoInterrogatorioEspecial, "INTERROGATORIO"},
            {QRMemoExameGinecologico, "EXAME_GINECOLOGICO"},
            {QRMemoCondutaTratamentoEncaminhamento, "CONDUTA_TRAT_ENCAMINHAMENTO"},
        };
        for (const auto& [m, c] : memos)
            m->lines = QStringList{AtendimentoGinecologia->field(QLatin1String(c)).asString()};
    };

    auto* r = addBand(report::BandType::PageFooter, px(18));
    r->name = QStringLiteral("PageFooterBand1");
    r->addLabel(QRectF(0, px(2), px(100), px(14)), QStringLiteral("Rel_CCIH"));
    // The label starts 200 units before the right margin and is 200 wide, so right alignment puts
    // the text's end exactly on the margin.
    r->addLabel(QRectF(largura - px(200), px(2), px(200), px(14)), QStringLiteral("RelAtendimentoGinecologia"))->alignment =
        Qt::AlignRight;
}

// The report owns the dataset and frees it here; the DataText controls still hold its pointer, so
// nothing may print after this.
TRelAtendimentoGinecologia::~TRelAtendimentoGinecologia()
{
    delete AtendimentoGinecologia;
}

// Selects the record to print. The query uses an inner join on CPS1, so a record whose attendance
// does not exist gives no row, unlike one that lacks only its plan or professional.
void TRelAtendimentoGinecologia::Abre(int indice)
{
    // Closing first lets the same report be used for several records: the query runs again with
    // the new parameter instead of keeping the previous row.
    AtendimentoGinecologia->close();
    AtendimentoGinecologia->param(QStringLiteral("indice")).setValue(indice);
    AtendimentoGinecologia->open();
}
