/*
 * Prints the appointment book with one band per slot, nested under professional and then day,
 * keeping the counts while the rows go by. The constructor builds the bands once and ties them to
 * callbacks; Prepara or PreparaDia then sets the SQL and its values, and the query opens only in
 * QuickRepBeforePrint, which also reads the settings that shape the columns. Each row goes through
 * QRBand4BeforePrint, which counts it and fills the labels. The footers print those shared
 * counters, so where they are zeroed matters as much as where they grow.
 */
#include "reception/xRelMarcacao.h"
#include "data/xCorEmpresa.h"

#include "core/xRotinasDatas.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xDataSetFatura.h"
#include "platform/db/DataSet.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Shape.h"
#include "platform/util/BrFormat.h"
#include "platform/util/IniFile.h"
#include "reception/xRelMarcacaoMoldura.h"
#include "registry/PacientesListas.h"

namespace {
namespace WS_UNIDADE {

QString campo(db::DataSet* q, const char* nome)
{
    return q->field(QLatin1String(nome)).asString();
}

bool vazio(db::DataSet* q, const char* nome)
{
    return campo(q, nome).trimmed().isEmpty();
}

// The appointment rows with every field the report prints; `%1` is the caller's condition.
const char* const kSelecao =
    "SELECT Marcacao.A_MEDICOS, Marcacao.CADASTRADOEM, Marcacao.DATA, Marcacao.HORA, Marcacao.PACIENTE,\n"
    "  Marcacao.OBSERVACAO, Marcacao.CODIGOPAC,\n"
    "  COALESCE(NULLIF(TRIM(Marcacao.TELEFONE), ''), PACIENTE.CELULAR) AS TELEFONE, Marcacao.TELEFONEAUX,\n"
    "  Marcacao.CONVENIO, CONVENIO.A_NOME, SERVICOS.A_NOME AS A_NOME1, USUARIOS.A_NOME AS A_NOME2, Marcacao.DATA2,\n"
    "  PACIENTE.MATRICULA, Marcacao.CONFIRMADO, PACIENTE.NASC, Marcacao.USER2,\n"
    "  COALESCE(PACIENTE.GAVETA, PACIENTE.GAVETA1) AS GAVETA, Marcacao.STATUS, MEDICOS.ESPECIAL,\n"
    "  MEDICOS.A_NOME AS NOME_MEDICO, GRUPOMED.A_NOMEGRUPO, MEDICOS.OPCAOTELMARC,\n"
    "  (SELECT FIRST 1 E.NOME FROM ESPECIALIDADE E WHERE E.CODESP = MEDICOS.ESPECIAL) AS NOME_ESPECIALIDADE,\n"
    "  ALTERADOR.A_NOME AS NOME_USER2, PACIENTE.TELEFONE AS TELEFONE_PACIENTE, PACIENTE.CELULAR AS CELULAR_PACIENTE,\n"
    "  PACIENTE.SITUACAO, SITUACAO2.NOME AS NOME_SITUACAO\n"
    "FROM MARCACAO Marcacao\n"
    "INNER JOIN MEDICOS ON (MEDICOS.A_MEDICOS = Marcacao.A_MEDICOS)\n"
    "LEFT JOIN GRUPOMED ON (GRUPOMED.A_GRUPOM = MEDICOS.A_GRUPOM)\n"
    "LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = Marcacao.CONVENIO)\n"
    "LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = Marcacao.CODIGOPROC)\n"
    "LEFT JOIN USUARIOS ON (USUARIOS.CODIGO = Marcacao.CODIGO)\n"
    "LEFT JOIN USUARIOS ALTERADOR ON (ALTERADOR.CODIGO = Marcacao.USER2)\n"
    "LEFT JOIN PACIENTE ON (PACIENTE.CODIGOPAC = Marcacao.CODIGOPAC)\n"
    "LEFT JOIN SITUACAO2 ON (SITUACAO2.CODIGO = PACIENTE.SITUACAO)\n"
    "WHERE %1\n"
    "ORDER BY Marcacao.UNIDADENEGOCIO, MEDICOS.A_NOME, Marcacao.A_MEDICOS, Marcacao.DATA, Marcacao.HORA";

}  // namespace WS_UNIDADE
}  // namespace

// Cuts by position; mid() past the end gives an empty text, so no length test is needed: 719888
// becomes (71)9888-. Characters after the eleventh are dropped. The punctuation is added here, so
// the input is expected to hold digits alone.
QString TRelMarcacao::FormataTelefone(const QString& numero)
{
    return QStringLiteral("(") + numero.mid(0, 2) + QStringLiteral(")") + numero.mid(2, 5) + QStringLiteral("-") +
           numero.mid(7, 4);
}

QString TRelMarcacao::Telefones(const QString& primeiro, const QString& segundo)
{
    QStringList partes;
    for (const QString& n : {primeiro.trimmed(), segundo.trimmed()})
        if (!n.isEmpty())
            partes << FormataTelefone(n);
    return partes.join(QStringLiteral(", "));
}

TRelMarcacao::TRelMarcacao(TDados& dados) : dados_(dados)
{
    using report::px;
    namespace d = WS_UNIDADE;
    title = QStringLiteral("RelMarcacao");
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    printIfEmpty = false;
    footerOnLastPage = true;
    Query1 = DataSetFatura(dados, nullptr, "Query1");
    // The condition 1 = 0 gives valid SQL that returns no rows, so there is nothing to print until
    // Prepara puts the real selection in.
    Query1->sql().setText(QString::fromLatin1(d::kSelecao).arg(QStringLiteral("1 = 0")));
    ChecaProntuario = DataSetFatura(dados, nullptr, "ChecaProntuario",
                                    {"SELECT Resultado FROM CHECAPRONTUARIO(:codigopac);"});
    setDataSet(Query1);

    MontaMoldura(dados, QStringLiteral("Relatório de Marcação de Consulta"), QStringLiteral("RelMarcacao"));

    // The professional's header.
    auto* medico = addGroup(px(22), report::fieldValue(Query1, QStringLiteral("A_MEDICOS")));
    medico->name = QStringLiteral("BarraMedico");
    auto* rotMed = medico->addLabel(QRectF(0, px(3), px(80), px(14)), QStringLiteral("Profissional:"));
    rotMed->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    auto* nome = medico->addLabel(QRectF(px(82), px(3), px(300), px(14)), {});
    nome->font = rotMed->font;
    nome->onPrint = [this](report::TextControl&, QString& s) { s = WS_UNIDADE::campo(Query1, "NOME_MEDICO"); };
    auto* grupo = medico->addLabel(QRectF(px(390), px(3), px(200), px(14)), {});
    grupo->onPrint = [this](report::TextControl&, QString& s) { s = WS_UNIDADE::campo(Query1, "A_NOMEGRUPO"); };
    w_Especialidade = medico->addLabel(QRectF(px(600), px(3), px(300), px(14)), {});
    medico->beforePrint = [this](report::Band&, bool&) { BarraMedicoBeforePrint(); };

    // The day's header and its column headings.
    auto* dia = addGroup(px(33), report::fieldValue(Query1, QStringLiteral("DATA")));
    dia->name = QStringLiteral("QRGroup2");
    w_Bola = dia->add<report::Shape>(QRectF(0, px(8), px(14), px(14)), report::ShapeType::Circle);
    w_Data = dia->addLabel(QRectF(px(20), px(8), px(100), px(16)), {});
    w_Data->font = report::font(QStringLiteral("Arial"), 10, report::Bold);
    w_Data->onPrint = [this](report::TextControl&, QString& s) { s = util::formatDate(Query1->field(QStringLiteral("DATA")).asDate()); };
    auto* titulos = dia->addChild(px(19));
    titulos->name = QStringLiteral("ChildBand1");
    struct Coluna {
        const char* titulo;
        qreal x, largura;
    };
    // The order matters: four headings are picked by index just below. "Marcado em" and "Telefone"
    // both start at 617, because at most one of the two is enabled at a time.
    static const Coluna colunas[] = {{"Hora", 0, 40},          {"Cod. Pac.", 42, 50},   {"Paciente", 94, 200},
                                     {"Convênio", 296, 100},   {"Procedimento", 398, 130}, {"Matrícula", 530, 85},
                                     {"Marcado em", 617, 75},  {"Telefone", 617, 100},  {"Observação", 780, 100},
                                     {"P/A", 882, 28},         {"User", 912, 70},       {"Ord.", 984, 25}};
    std::vector<report::Label*> cabecalhos;
    for (const Coluna& c : colunas) {
        auto* l = titulos->addLabel(QRectF(px(c.x), px(2), px(c.largura), px(14)), QString::fromUtf8(c.titulo));
        l->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
        cabecalhos.push_back(l);
    }
    TituloConvenio = cabecalhos[3];
    TituloMatricula = cabecalhos[5];
    TituloMarcadoEm = cabecalhos[6];
    TituloTelefone = cabecalhos[7];

    // The appointment row.
    auto* det = addBand(report::BandType::Detail, px(16));
    det->name = QStringLiteral("QRBand4");
    const auto texto = [&](qreal x, qreal w) { return det->addLabel(QRectF(px(x), px(1), px(w), px(13)), {}); };
    const auto dado = [&](qreal x, qreal w, const char* f, const char* mascara = nullptr) {
        det->add<report::DataText>(QRectF(px(x), px(1), px(w), px(13)), Query1, QString::fromLatin1(f),
                                   mascara ? QString::fromLatin1(mascara) : QString());
    };
    dado(0, 40, "HORA", "hh:nn");
    dado(42, 50, "CODIGOPAC");
    dado(94, 200, "PACIENTE");
    w_Convenio = texto(296, 100);
    w_Convenio->onPrint = [this](report::TextControl&, QString& s) {
        s = tipoEmpresa_ == QLatin1String("4") ? QString() : WS_UNIDADE::campo(Query1, "A_NOME");
    };
    dado(398, 130, "A_NOME1");
    w_Matricula = texto(530, 85);
    w_Matricula->onPrint = [this](report::TextControl&, QString& s) {
        s = WS_UNIDADE::campo(Query1, mostraGaveta_ ? "GAVETA" : "MATRICULA").trimmed();
    };
    w_MarcadoEm = texto(617, 75);
    w_Telefone = texto(617, 161);
    w_Checa = texto(767, 12);
    w_Checa->onPrint = [this](report::TextControl&, QString& s) { s = textoChecaProntuario(); };
    Observacao = det->add<report::Memo>(QRectF(px(780), px(1), px(100), px(13)));
    Observacao->autoStretch = true;
    det->addLabel(QRectF(px(882), px(1), px(28), px(13)), QStringLiteral("(   )"));
    w_User = texto(912, 70);
    w_Contador = texto(984, 25);
    QRImage1 = det->add<report::Shape>(QRectF(px(1011), px(0), px(16), px(16)), report::ShapeType::Circle);
    QRImage1->brush = QColor(0, 160, 0);
    det->beforePrint = [this](report::Band& banda, bool&) { QRBand4BeforePrint(banda); };

    // The day's footer.
    auto* rodapeDia = dia->addFooter(px(18));
    rodapeDia->name = QStringLiteral("QRBand2");
    auto* qtde = rodapeDia->addLabel(QRectF(0, px(2), px(300), px(14)), {});
    auto* marcada = rodapeDia->addLabel(QRectF(px(320), px(2), px(360), px(14)), {});
    // The captions must be taken before the zeroing. Qtde is also the number in the "Ord." column,
    // so clearing it here makes each day's rows start again at 1.
    rodapeDia->beforePrint = [this, qtde, marcada](report::Band&, bool&) {
        qtde->caption = QStringLiteral("Quantidade da Data/Médico: ") + QString::number(Qtde);
        marcada->caption = QStringLiteral("Quantidade Marcada da Data/Médico: ") + QString::number(QtdeMarcada);
        Qtde = 0;
        QtdeMarcada = 0;
    };

    // The five totals, of the professional and of the report.
    const auto totais = [](report::Band* b, int* ofertados, int* marcados, int* faltas, int* cancel) {
        static const char* const rotulos[] = {"Horários Disponibilizados:", "Total Marcada:", "absenteísmo:",
                                              "Cancelados:", "Atendimentos Realizados:"};
        std::vector<report::Label*> l;
        for (int i = 0; i < 5; ++i) {
            l.push_back(b->addLabel(QRectF(report::px(i * 200), report::px(3), report::px(195), report::px(14)), {}));
            l.back()->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
        }
        // The closure holds pointers to the counters, not their values, so the numbers are read
        // when the footer prints. That lets one helper serve both the professional's counters and
        // the report's.
        return [l, ofertados, marcados, faltas, cancel] {
            // The fifth value is derived: with 20 slots offered, 15 booked, 2 absences and 1
            // cancellation, 15 - 2 - 1 gives 12 attended.
            const int valores[] = {*ofertados, *marcados, *faltas, *cancel, *marcados - *faltas - *cancel};
            for (int i = 0; i < 5; ++i)
                l[i]->caption = QString::fromUtf8(rotulos[i]) + QString::number(valores[i]);
        };
    };
    auto* resumoMedico = medico->addFooter(px(20));
    resumoMedico->name = QStringLiteral("BandaResumoPorProfissional");
    auto preencheMedico = totais(resumoMedico, &xQtdeTotal, &xQtdeTotalMarcada, &xabsenteismo, &xcancelados);
    resumoMedico->beforePrint = [this, preencheMedico](report::Band&, bool&) {
        preencheMedico();
        xQtdeTotal = xQtdeTotalMarcada = xabsenteismo = xcancelados = 0;
    };
    auto* resumo = addBand(report::BandType::Summary, px(20));
    resumo->name = QStringLiteral("SummaryBand1");
    auto preencheResumo = totais(resumo, &QtdeTotal, &QtdeTotalMarcada, &absenteismo, &cancelados);
    resumo->beforePrint = [preencheResumo](report::Band&, bool&) { preencheResumo(); };

    beforePrint = [this](report::Report&, bool&) { QuickRepBeforePrint(); };
    afterPrint = [this](report::Report&) { Query1->close(); };
}

TRelMarcacao::~TRelMarcacao()
{
    delete ChecaProntuario;
    delete Query1;
}

// Only sets up the query; the rows are read when the print starts. `condicao` goes into the SQL as
// text, while the values travel as parameters whose names must match those in the condition.
// `inicio` and `fim` fill the header and filter nothing, so the condition itself has to carry the
// period.
void TRelMarcacao::Prepara(const QString& condicao, const QVariantMap& parametros, const QDate& inicio,
                           const QDate& fim)
{
    Query1->close();
    Query1->sql().setText(QString::fromLatin1(WS_UNIDADE::kSelecao).arg(condicao));
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        Query1->param(it.key()).setValue(it.value());
    w_DataInicial->caption = util::formatDate(inicio);
    w_DataFinal->caption = util::formatDate(fim);
}

// Selects a half-open interval, so a DATA with a time part is still caught: for the 10th it runs
// from the 10th at 00:00 up to, but not including, the 11th at 00:00.
void TRelMarcacao::PreparaDia(int medico, const QDate& data)
{
    Prepara(QStringLiteral("Marcacao.A_MEDICOS = :MEDICO AND Marcacao.DATA >= :INICIO AND Marcacao.DATA < :FIM"),
            {{QStringLiteral("MEDICO"), medico},
             {QStringLiteral("INICIO"), QDateTime(data, QTime(0, 0))},
             {QStringLiteral("FIM"), QDateTime(data.addDays(1), QTime(0, 0))}},
            data, data);
}

// Runs at the start of each print, so a changed setting or a new value of xTelefone takes effect
// without rebuilding the report. Opening the query comes last, because the band callbacks rely on
// the flags and headings set here.
void TRelMarcacao::QuickRepBeforePrint()
{
    namespace d = WS_UNIDADE;
    IdadeNoRelMarcacao = agenda::Parametro(QStringLiteral("IdadeNoRelMarcacao"));
    ChecaProntMarcacao = agenda::Parametro(QStringLiteral("ChecaProntMarcacao"));
    // S prints the age, D the birth date and any other value the booking date. QRBand4BeforePrint
    // makes the same choice for the rows, so a new code has to be added in both places.
    TituloMarcadoEm->caption = IdadeNoRelMarcacao == QLatin1String("S")   ? QStringLiteral("Idade")
                               : IdadeNoRelMarcacao == QLatin1String("D") ? QStringLiteral("Dt Nasc")
                                                                          : QStringLiteral("Marcado em");
    // Without this a second print of the same object would add to the report totals of the first.
    Qtde = QtdeMarcada = QtdeTotal = QtdeTotalMarcada = absenteismo = cancelados = 0;
    xQtdeTotal = xQtdeTotalMarcada = xabsenteismo = xcancelados = 0;
    Query1->close();
    const QColor data = LeCorDaEmpresa("CORRELATORIO1").ou();
    w_Bola->brush = data;
    w_Data->background = data;
    rodape_->color = LeCorDaEmpresa("CORRELATORIO").ou();

    tipoEmpresa_ = EmpresaMarcacao(dados_, "TIPOEMPRESA").trimmed();
    const bool publico = tipoEmpresa_ == QLatin1String("3") || tipoEmpresa_ == QLatin1String("4");
    const QString matricula = IniConfig ? IniConfig->readString(QStringLiteral("marcacao"), QStringLiteral("matricula")) : QString();
    // GAVETA is shown only for a company outside types 3 and 4 whose ini value is 1 after
    // trimming. Without an IniConfig the value is empty and MATRICULA stays.
    mostraGaveta_ = !publico && matricula.trimmed() == QLatin1String("1");
    TituloMatricula->caption = QStringLiteral("Matrícula");
    if (mostraGaveta_ && agenda::Parametro(QStringLiteral("FichaPostoSaude")) == QLatin1String("S"))
        TituloMatricula->caption = QStringLiteral("Pront.");
    if (publico)
        TituloMatricula->caption = tipoEmpresa_ == QLatin1String("3") ? QStringLiteral("CNS") : QStringLiteral("NIP");

    // Cells and headings switch together, because the two columns share the same place.
    // BarraMedicoBeforePrint may still turn the telephone off for one professional.
    w_Telefone->enabled = TituloTelefone->enabled = xTelefone;
    w_MarcadoEm->enabled = TituloMarcadoEm->enabled = !xTelefone;
    const bool militar = tipoEmpresa_ == QLatin1String("4");
    TituloTelefone->caption = militar ? QStringLiteral("Categoria") : QStringLiteral("Telefone");
    TituloConvenio->caption = militar ? QStringLiteral("CID") : QStringLiteral("Convênio");
    Query1->open();
}

// Adapts the columns to the professional whose header is about to print. The enabled flags are
// assigned either way, never just turned off, so a professional who hides data does not affect the
// next one.
void TRelMarcacao::BarraMedicoBeforePrint()
{
    xQtdeTotal = xQtdeTotalMarcada = xabsenteismo = xcancelados = 0;
    w_Especialidade->caption = WS_UNIDADE::campo(Query1, "NOME_ESPECIALIDADE");
    const bool mostra = WS_UNIDADE::campo(Query1, "OPCAOTELMARC") != QLatin1String("N");
    const bool militar = tipoEmpresa_ == QLatin1String("4");
    if (!mostra && militar)
        TituloTelefone->caption = QStringLiteral("Categoria");
    // Company type 4 overrides the option. With N, a type 1 company prints neither telephone nor
    // MATRICULA for this professional, while type 4 keeps MATRICULA and, if xTelefone is set, the
    // "Categoria" column.
    const bool telefone = xTelefone && (mostra || militar);
    w_Telefone->enabled = TituloTelefone->enabled = telefone;
    w_Matricula->enabled = TituloMatricula->enabled = mostra || militar;
}

// Counts the row and then fills its labels; no row is skipped, so free slots are printed and
// numbered too. For a day of three slots with the middle one free, Qtde ends at 3, QtdeMarcada at
// 2, and the "Ord." column reads 1, 2, 3.
void TRelMarcacao::QRBand4BeforePrint(report::Band& banda)
{
    namespace d = WS_UNIDADE;
    const bool marcado = !d::vazio(Query1, "PACIENTE");
    if (marcado) {
        ++QtdeMarcada;
        ++QtdeTotalMarcada;
        ++xQtdeTotalMarcada;
    }
    ++Qtde;
    ++QtdeTotal;
    ++xQtdeTotal;
    w_Contador->caption = QString::number(Qtde);

    // The same labels serve all rows; without the clearing a free slot would repeat the user, date
    // and telephone of the row before.
    w_User->caption.clear();
    w_MarcadoEm->caption.clear();
    w_Telefone->caption.clear();
    if (marcado) {
        w_User->caption = !d::vazio(Query1, "USER2") ? d::campo(Query1, "NOME_USER2") : d::campo(Query1, "A_NOME2");
        const QDate nasc = Query1->field(QStringLiteral("NASC")).asDate();
        // The age is taken at the appointment's date, not today's, so a later reprint does not
        // change it. Without a valid birth date the cell stays blank.
        if (IdadeNoRelMarcacao == QLatin1String("S"))
            w_MarcadoEm->caption = nasc.isValid() ? IdadeImpressao(Query1->field(QStringLiteral("DATA")).asDate(), nasc) : QString();
        else if (IdadeNoRelMarcacao == QLatin1String("D"))
            w_MarcadoEm->caption = nasc.isValid() ? util::formatDate(nasc) : QString();
        else {
            const QDate em = Query1->field(QStringLiteral("CADASTRADOEM")).asDate();
            w_MarcadoEm->caption = util::formatDate(em.isValid() ? em : Query1->field(QStringLiteral("DATA")).asDate());
        }
        w_Telefone->caption = textoTelefones();
    }
    // Must follow the telephones, as it overwrites them: under type 4 the column carries the
    // situation's name. With SITUACAO empty the text set above stays.
    if (tipoEmpresa_ == QLatin1String("4") && !d::vazio(Query1, "SITUACAO"))
        w_Telefone->caption = d::campo(Query1, "NOME_SITUACAO");
    const QString nota = ObservacaoMarcacao(*Query1);
    // Splitting an empty text would give a list with one empty line, so an empty note gets an
    // empty list instead.
    Observacao->lines = nota.isEmpty() ? QStringList() : nota.split(QLatin1Char('\n'));
    QRImage1->enabled = d::campo(Query1, "CONFIRMADO") == QLatin1String("S");

    const int status = Query1->field(QStringLiteral("STATUS")).asInteger();
    // Set again for each row, since the band would otherwise keep the colour of the row before;
    // cancelled rows (13) and statuses not listed below stay white.
    banda.color = QColor(Qt::white);
    if (status == 0 || status == 14) {
        banda.color = QColor(255, 215, 215);
        ++absenteismo;
        ++xabsenteismo;
    } else if (status == 13) {
        ++cancelados;
        ++xcancelados;
    } else if (status == 2 || status == 3) {
        banda.color = QColor(188, 213, 254);
    } else if (status == 4 || status == 8) {
        banda.color = QColor(210, 255, 210);
    }
}

// Asks the database while the row prints, so the setting is tested first and a disabled check
// costs no query. A row without CODIGOPAC has nothing to look up and gives an empty text, as does
// a procedure that returns no row.
QString TRelMarcacao::textoChecaProntuario()
{
    if (ChecaProntMarcacao != QLatin1String("S") || Query1->field(QStringLiteral("CODIGOPAC")).isNull())
        return {};
    ChecaProntuario->close();
    ChecaProntuario->param(QStringLiteral("codigopac")).setValue(Query1->field(QStringLiteral("CODIGOPAC")).asInteger());
    ChecaProntuario->open();
    const QString r = ChecaProntuario->isEmpty() ? QString() : ChecaProntuario->field(QStringLiteral("RESULTADO")).asString();
    ChecaProntuario->close();
    return r;
}

// Chooses a pair, not number by number: one filled booking field is enough to leave the patient's
// pair aside. kSelecao already puts the patient's CELULAR in a blank TELEFONE, so with CELULAR
// 71988877766 and no number in the booking the last line prints (71)98887-7766. The patient's own
// TELEFONE is used only when that CELULAR is blank as well.
QString TRelMarcacao::textoTelefones()
{
    namespace d = WS_UNIDADE;
    if (d::vazio(Query1, "TELEFONE") && d::vazio(Query1, "TELEFONEAUX"))
        return Telefones(d::campo(Query1, "TELEFONE_PACIENTE"), d::campo(Query1, "CELULAR_PACIENTE"));
    return Telefones(d::campo(Query1, "TELEFONE"), d::campo(Query1, "TELEFONEAUX"));
}
