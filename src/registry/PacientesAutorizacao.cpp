// The sub-page "Autorizações": the authorizations asked for the patient, per plan,
// procedure and professional, with the procedure held to the patient's sex and age.
#include <QDateTime>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xRotinasDatas.h"
#include "data/consulta/pickers/xConsultaConvenio.h"
#include "data/consulta/pickers/xConsulta_Germes.h"
#include "data/consulta/pickers/xConsulta_Substancia.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "platform/ui/ExceptionGuard.h"
#include "data/xDadosCampos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridColumn.h"
#include "registry/Pacientes.h"

namespace {
namespace WS_UNIDADE {

// One row of a lookup by key, empty when there is none.
std::unique_ptr<db::DataSet> busca(const QString& sql, const QVariantMap& valores)
{
    // The result is never a null pointer, only possibly an empty dataset, so callers test isEmpty
    // before reading a field. They must also hold the pointer while they read, as the dataset dies
    // with it.
    auto ds = std::make_unique<db::DataSet>(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    ds->sql().setLines({sql});
    // The map keys are the parameter names without the colon, and each must appear in the query.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        ds->param(it.key()).setValue(it.value());
    ds->open();
    return ds;
}

// Codes accepted without a service behind them. The comparison is exact, so the caller trims
// first. For these codes validaProcedimento returns before the sex and age checks and fills
// neither CODIGOSERV nor SERVICO.
bool semConsulta(const QString& codigo)
{
    return codigo == QLatin1String("17120012") || codigo == QLatin1String("17120020") ||
           codigo == QLatin1String("17120039");
}

// Checks a typed procedure code in steps: the price tables of the row's plan, the service under
// that code in them, the patient's sex and age, then the decision. On success it fills CODIGOSERV
// and SERVICO. It reads CONVENIO, CODIGOPAC and DATA from the same row, so the plan has to be
// chosen before the code.
void validaProcedimento(db::Field& f)
{
    db::DataSet& a = f.dataSet();
    const QString codigo = f.asString().trimmed();
    if (codigo.isEmpty())
        return;
    if (semConsulta(codigo))
        return;
    // A plan names up to two price tables, and the same code may stand in either, so both are
    // fetched before the search for the service.
    const auto plano =
        busca(QStringLiteral("SELECT TABHON, TABTAXA FROM CONVENIO WHERE CONVENIO = :CONVENIO"),
              {{"CONVENIO", a.field(QStringLiteral("CONVENIO")).value()}});
    const QString sql = QStringLiteral(
        "SELECT FIRST 1 CODIGOSERV, A_TIPO, TABELA, A_CODAMB, A_NOME, A_SEXO, A_MINIMO, A_MAXIMO, AUTORIZACAO FROM "
        "SERVICOS WHERE TABELA = :TABELA AND A_CODAMB = :A_CODAMB");
    std::unique_ptr<db::DataSet> servico;
    // The order decides: TABTAXA is tried only when TABHON is null or lacks the code. A code
    // present in both therefore gives the TABHON row, with its own name and limits.
    for (const char* tabela : {"TABHON", "TABTAXA"}) {
        // With an unknown plan, or one with neither table set, each turn is skipped and servico
        // stays a null pointer.
        if (plano->isEmpty() || plano->field(QLatin1String(tabela)).isNull())
            continue;
        servico = busca(sql, {{"TABELA", plano->field(QLatin1String(tabela)).value()}, {"A_CODAMB", codigo}});
        if (!servico->isEmpty())
            break;
    }
    // The pointer is tested before the dataset because no search may have run at all. The lines
    // below use servico unchecked, so they rely on refuse leaving this function.
    if (!servico || servico->isEmpty())
        ui::Dialogs::refuse(ui::Information, QStringLiteral("Procedimento/Taxa não Cadastrado!"));

    db::DataSet& pac = *Dados->Paciente2;
    const QString linhaAntes = pac.sql().line(1);
    pac.close();
    pac.sql().setLine(1, QStringLiteral("WHERE CODIGOPAC = :CODIGOPAC"));
    pac.param(QStringLiteral("CODIGOPAC")).setValue(a.field(QStringLiteral("CODIGOPAC")).value());
    pac.open();
    // Sex and birth date are copied out now because the dataset is closed before they are used.
    const QString sexo = pac.isEmpty() ? QString() : pac.field(QStringLiteral("SEXO")).asString();
    const QDate nasc = pac.isEmpty() || pac.field(QStringLiteral("NASC")).isNull() ? QDate()
                                                                                   : pac.field(QStringLiteral("NASC")).asDate();
    // The shared patient list goes back to its own condition.
    pac.close();
    // Restored before the refusals below, which leave the function; otherwise the shared list
    // would keep the single-patient condition. The list is left closed.
    pac.sql().setLine(1, linhaAntes);

    // Age counts on the date of the authorization, not on the day of typing, so a row dated last
    // year is judged by the age the patient had then. Today stands in only when the date is blank.
    const QDate data = a.field(QStringLiteral("DATA")).isNull() ? QDate::currentDate()
                                                                : a.field(QStringLiteral("DATA")).asDate();
    // An unknown birth date counts as age 0: a minimum of 18 then refuses the procedure, while a
    // maximum of 12 with no minimum lets it through.
    const int idade = nasc.isValid() ? IdadeAnos(data, nasc) : 0;
    const QString recusa = RecusaProcedimentoAutorizacao(servico->field(QStringLiteral("A_SEXO")).asString(),
                                                         servico->field(QStringLiteral("A_MINIMO")).value(),
                                                         servico->field(QStringLiteral("A_MAXIMO")).value(), sexo, idade);
    if (!recusa.isEmpty())
        ui::Dialogs::refuse(ui::Information, recusa);
    // CODIGOSERV is the stored link to the service. SERVICO is a joined column, set here so that
    // the name shows before the query is read again.
    a.field(QStringLiteral("CODIGOSERV")).setValue(servico->field(QStringLiteral("CODIGOSERV")).value());
    a.field(QStringLiteral("SERVICO")).setValue(servico->field(QStringLiteral("A_NOME")).asString().trimmed());
}

}  // namespace WS_UNIDADE
}  // namespace

// Decides from its arguments alone, with no database access, and returns the message to show; an
// empty string means the procedure is accepted. Sex is tested before age, so when both fail only
// the sex is reported.
QString RecusaProcedimentoAutorizacao(const QString& sexoServico, const QVariant& minimo, const QVariant& maximo,
                                      const QString& sexoPaciente, int idade)
{
    // The service's mark is trimmed and put in upper case, while the patient's sex is compared as
    // given. Only F and M restrict; a blank mark accepts anyone. A patient with no sex recorded is
    // refused for a restricted procedure, because blank differs from both letters.
    const QString so = sexoServico.trimmed().toUpper();
    if (so == QLatin1String("F") && sexoPaciente != QLatin1String("F"))
        return QStringLiteral("Imcopatibilidade Procedimento x Sexo do Paciente\rProcedimento indicado apenas p/ o Sexo "
                              "Feminino");
    if (so == QLatin1String("M") && sexoPaciente != QLatin1String("M"))
        return QStringLiteral("Imcopatibilidade Procedimento x Sexo do Paciente\rProcedimento indicado apenas p/ o Sexo "
                              "Masculino");
    // A null limit leaves that side open. A stored 0 is a real limit: with a maximum of 0, age 1
    // is refused.
    const bool semMinimo = minimo.isNull() || !minimo.isValid();
    const bool semMaximo = maximo.isNull() || !maximo.isValid();
    // Both limits are included: with 18 and 60, ages 18 and 60 pass, while 17 and 61 go on to the
    // message.
    if ((semMinimo || minimo.toInt() <= idade) && (semMaximo || idade <= maximo.toInt()))
        return {};
    // An open side is left blank in the text: minimum 18, no maximum and age 15 give "idade >= 18
    // e <= " and then the age.
    return QStringLiteral("Imcopatibilidade Procedimento x Idade do Paciente\rProcedimento indicado apenas p/ idade >= ") +
           (semMinimo ? QString() : QString::number(minimo.toInt())) + QStringLiteral(" e <= ") +
           (semMaximo ? QString() : QString::number(maximo.toInt())) + QStringLiteral("\r") +
           QStringLiteral("A Idade do Paciente na data do Atendimento é de ") + QString::number(idade);
}

// Builds the authorizations list with its memo and the documents page beside it. The dataset, its
// fields and handlers come first, since the grid and the memo bind to the same data source.
// TabAutorizacoes must already have a QVBoxLayout, as the cast below does not check it.
void TCad_Pacientes::criaAutorizacao()
{
    namespace d = WS_UNIDADE;
    Autorizacao = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
    Autorizacao->setObjectName(QStringLiteral("Autorizacao"));
    // Outer joins: an authorization whose plan, service or professional is not found
    // (the codes accepted without lookup) still lists.
    Autorizacao->sql().setLines({"SELECT A.*, C.A_NOME AS NOMECONVENIO, S.A_NOME AS SERVICO, M.A_NOME AS MEDICO",
                                 "FROM AUTORIZACAO A", "LEFT JOIN CONVENIO C ON (C.CONVENIO = A.CONVENIO)",
                                 "LEFT JOIN SERVICOS S ON (S.CODIGOSERV = A.CODIGOSERV)",
                                 "LEFT JOIN MEDICOS M ON (M.A_MEDICOS = A.A_MEDICOS)", "WHERE A.CODIGOPAC = :CODIGOPAC",
                                 "ORDER BY A.DATA DESC, A.NUMERO DESC"});
    // Only AUTORIZACAO is written, by its key NUMERO; the plan, service and professional in the
    // query are there for their names.
    Autorizacao->setUpdateTable(QStringLiteral("AUTORIZACAO"), QStringLiteral("NUMERO"));
    Autorizacao->setGeneratorField(QStringLiteral("NUMERO"), QStringLiteral("GEN_AUTORIZACAO"));
    dados::declaraCampos(*Autorizacao, {{"NUMERO", db::FieldType::Integer},
                                        {"CODIGOPAC", db::FieldType::Integer, 0, dados::Obrigatorio},
                                        {"DATA", db::FieldType::DateTime},
                                        {"CONVENIO", db::FieldType::Integer, 0, dados::Obrigatorio},
                                        {"CODIGOAMB", db::FieldType::String, 8, dados::Obrigatorio},
                                        {"CODIGOSERV", db::FieldType::Integer},
                                        {"A_MEDICOS", db::FieldType::Integer, 0, dados::Obrigatorio},
                                        {"SITUACAO", db::FieldType::String, 15},
                                        {"MOTIVO", db::FieldType::String, 100},
                                        {"OBSERVACAO", db::FieldType::Memo},
                                        {"USER1", db::FieldType::Integer},
                                        {"DATA1", db::FieldType::DateTime},
                                        {"USER2", db::FieldType::Integer},
                                        {"DATA2", db::FieldType::DateTime},
                                        {"NOMECONVENIO", db::FieldType::String, 40, dados::Juntado},
                                        {"SERVICO", db::FieldType::String, 200, dados::Juntado},
                                        {"MEDICO", db::FieldType::String, 40, dados::Juntado}});
    Autorizacao->field(QStringLiteral("DATA")).displayFormat = QStringLiteral("dd/mm/yy");
    Dados->RegistraChave(*Autorizacao, QStringLiteral("NUMERO"));
    Autorizacao->afterPost = [](db::DataSet& ds) { Dados->PacienteAfterPost(ds); };
    Autorizacao->afterDelete = [](db::DataSet& ds) { Dados->PacienteAfterPost(ds); };
    // The new row gets the patient on screen, or null when there is none, and today at midnight as
    // its date. USER1 and DATA1 record who opened it and the exact time.
    Autorizacao->onNewRecord = [](db::DataSet& ds) {
        db::DataSet& p = *Dados->Paciente;
        ds.field(QStringLiteral("DATA")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        ds.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATA1")).setValue(QDateTime::currentDateTime());
        ds.field(QStringLiteral("CODIGOPAC"))
            .setValue(p.active() && !p.isEmpty() ? p.field(QStringLiteral("CODIGOPAC")).value() : QVariant());
    };
    // Later changes are stamped in their own pair of fields, so the record of who opened the row
    // in USER1 and DATA1 survives them. Only the latest change is kept.
    Autorizacao->afterEdit = [](db::DataSet& ds) {
        ds.field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
    };
    // An unknown plan is not refused here: its name is cleared, and the blank column shows that
    // the code matched nothing. The name is set by hand because the join only supplies it on
    // reading.
    Autorizacao->field(QStringLiteral("CONVENIO")).onValidate = [](db::Field& f) {
        const auto plano = d::busca(QStringLiteral("SELECT A_NOME FROM CONVENIO WHERE CONVENIO = :CONVENIO"),
                                    {{"CONVENIO", f.value()}});
        f.dataSet().field(QStringLiteral("NOMECONVENIO"))
            .setValue(plano->isEmpty() ? QVariant() : plano->field(QStringLiteral("A_NOME")).value());
    };
    // Works as for the plan: an unknown professional clears the name instead of refusing the code.
    Autorizacao->field(QStringLiteral("A_MEDICOS")).onValidate = [](db::Field& f) {
        const auto medico = d::busca(QStringLiteral("SELECT A_NOME FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"),
                                     {{"A_MEDICOS", f.value()}});
        f.dataSet().field(QStringLiteral("MEDICO"))
            .setValue(medico->isEmpty() ? QVariant() : medico->field(QStringLiteral("A_NOME")).value());
    };
    Autorizacao->field(QStringLiteral("CODIGOAMB")).onValidate = d::validaProcedimento;
    xAutorizacao = new db::DataSource(Autorizacao, this);

    auto* raiz = static_cast<QVBoxLayout*>(TabAutorizacoes->layout());
    PageControlAutorizacao = new QTabWidget(TabAutorizacoes);
    PageControlAutorizacao->setObjectName(QStringLiteral("PageControlAutorizacao"));
    // Both pages are made without a parent; addTab hands them to the tab widget, which then owns
    // them.
    auto* lista = new QWidget;
    TabDocumentosAutorizacao = new QWidget;
    PageControlAutorizacao->addTab(lista, QStringLiteral("Autorizações"));
    PageControlAutorizacao->addTab(TabDocumentosAutorizacao, QStringLiteral("Documentos"));
    raiz->addWidget(PageControlAutorizacao);
    auto* l = new QVBoxLayout(lista);
    auto* titulo = new QLabel(QStringLiteral("Controle de Autorizações "), lista);
    l->addWidget(titulo);
    GradeAutorizacao = new ui::DBGrid(xAutorizacao, lista);
    GradeAutorizacao->setObjectName(QStringLiteral("GradeAutorizacao"));
    for (auto [campo, rotulo] : {std::pair{"DATA", "Data"}, {"CONVENIO", "Conv."}, {"NOMECONVENIO", "Convênio"},
                                 {"CODIGOAMB", "Cod. AMB"}, {"SERVICO", "Procedimento"}, {"A_MEDICOS", "Cod. Méd"},
                                 {"MEDICO", "Médico"}, {"SITUACAO", "Situação"}, {"MOTIVO", "Motivo"}}) {
        ui::GridColumn& c = GradeAutorizacao->addColumn(QString::fromLatin1(campo), QString::fromUtf8(rotulo));
        const QLatin1String nome(campo);
        // The names follow from the codes beside them, through the join or the validations, so
        // only the codes can be typed.
        c.readOnly = nome == QLatin1String("NOMECONVENIO") || nome == QLatin1String("SERVICO") ||
                     nome == QLatin1String("MEDICO");
        if (nome == QLatin1String("SITUACAO"))
            c.pickList = QStringList{QStringLiteral("Autorizado"), QStringLiteral("Solicitado"),
                                     QStringLiteral("Pendente"), QStringLiteral("Negado")};
    }
    GradeAutorizacao->setEditingEnabled(true);
    l->addWidget(GradeAutorizacao, 1);
    // Bound to the grid's own data source, the memo shows and edits the note of the row selected
    // there.
    MemoAutorizacao = new ui::DBMemo(lista);
    MemoAutorizacao->bind(xAutorizacao, QStringLiteral("OBSERVACAO"));
    l->addWidget(MemoAutorizacao);
    listasDaSubPagina_.insert(TabAutorizacoes, {Autorizacao});
    GradeAutorizacao->installEventFilter(this);

    // The documents of the patient's authorizations, kept under their own kind.
    auto* ld = new QVBoxLayout(TabDocumentosAutorizacao);
    BancoImagensAutorizacao = BancoImagensQuadro::Cria(TabDocumentosAutorizacao);
    ld->addWidget(BancoImagensAutorizacao);
    // The documents are opened each time their page comes to the front, with the patient current
    // at that moment, and not while the registry is being built.
    ui::connect(PageControlAutorizacao, &QTabWidget::currentChanged, this, [this] {
        if (PageControlAutorizacao->currentWidget() == TabDocumentosAutorizacao)
            AbreDocumentosAutorizacao();
    });
}

// Opens the images under the prefix "autpac" and the patient's code, so patient 1234 has the key
// "autpac1234". The prefix keeps them apart from images stored under other keys; changing it would
// lose sight of those already saved.
void TCad_Pacientes::AbreDocumentosAutorizacao()
{
    db::DataSet& p = *Dados->Paciente;
    const QString chave = p.active() && !p.isEmpty() ? p.field(QStringLiteral("CODIGOPAC")).asString() : QString();
    // Without the image bank's library the frame is an empty panel.
    if (BancoImagensAutorizacao && FabricaBancoImagensQuadro())
        BancoImagensAutorizacao->AbreImagens(QStringLiteral("autpac") + chave);
}

// Opens the lookup that fits the grid and its selected column and writes the chosen code into the
// row. True means that a lookup was shown, even if the user cancelled it; false means that there
// is none for this place or that the list is not open.
bool TCad_Pacientes::SeletorGradeServicos(ui::DBGrid* grade)
{
    db::DataSet* ds = grade->dataSource() ? grade->dataSource()->dataSet() : nullptr;
    if (!ds || !ds->active())
        return false;
    // Editing starts only from the browse state, so a row already being inserted or changed keeps
    // what was typed in it.
    const auto emEdicao = [ds] {
        if (ds->state() == db::State::Browse)
            ds->edit();
    };
    // The column is not looked at for allergies and germs: each of these grids has a single code
    // to look up, so any column opens it.
    if (grade == GradeAlergias) {
        TConsulta_Substancia* c = CriaConsulta_Substancia();
        if (c->ShowSUBSTANCIAS() == 1) {
            // Reached only after a choice, so a cancelled lookup does not put the row into
            // editing.
            emEdicao();
            ds->field(QStringLiteral("PRINCIPIO")).setValue(c->SUB_CODIX());
        }
        return true;
    }
    if (grade == GradeGermes) {
        TConsulta_Germes* c = CriaConsulta_Germes();
        if (c->ShowBACTERIA() == 1) {
            emEdicao();
            ds->field(QStringLiteral("GERME")).setValue(c->INDICE());
        }
        return true;
    }
    // The remaining lookups depend on the column, hence the need for a selected one.
    if (grade != GradeAutorizacao || !grade->selectedColumn())
        return false;
    const QString coluna = grade->selectedColumn()->fieldName;
    if (coluna == QLatin1String("CODIGOAMB")) {
        // The shared plan list is moved to the row's plan before the procedure lookup opens. The
        // insert state is tested as well because a first row still being typed may leave the
        // dataset counted as empty.
        if (!ds->isEmpty() || ds->state() == db::State::Insert)
            Dados->Convenio->locate(QStringLiteral("CONVENIO"), ds->field(QStringLiteral("CONVENIO")).value());
        TConsultaProc* c = CriaConsultaProc();
        // The lookup starts from the code already in the row, or from nothing when there is no
        // row.
        c->TeclaInicial = ds->isEmpty() ? QString() : ds->field(QStringLiteral("CODIGOAMB")).asString();
        if (c->ShowModalParts() == 1) {
            emEdicao();
            ds->field(QStringLiteral("CODIGOAMB")).setValue(c->CodigoAMB());
        }
        return true;
    }
    if (coluna == QLatin1String("CONVENIO")) {
        emEdicao();
        TConsultaConvenio* c = CriaConsultaConvenio();
        c->TeclaInicial.clear();
        if (c->Show() == 1)
            ds->field(QStringLiteral("CONVENIO")).setValue(c->CodigoConv());
        return true;
    }
    if (coluna == QLatin1String("A_MEDICOS")) {
        // An existing general lookup window is reused; one is created only when there is none.
        TConsulta* c = Consulta ? Consulta : CriaConsulta();
        if (c->ShowMedicos() == 1) {
            emEdicao();
            ds->field(QStringLiteral("A_MEDICOS")).setValue(c->A_Medicos());
        }
        return true;
    }
    return false;
}
