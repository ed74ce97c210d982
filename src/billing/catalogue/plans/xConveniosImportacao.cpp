// The registry's spreadsheet imports: the plan's products from a sheet, and the drug and
// material prices, which append dated price rows and record each increase.
#include "billing/catalogue/plans/xConvenios.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "billing/catalogue/xComponentes.h"
#include "billing/catalogue/imports/xImportaPrecosMatMed.h"
#include "billing/convenios/xDadosConvenios.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/xlsx/Planilha.h"

namespace {
namespace WS_UNIDADE {

// The clicked button shows the row being read, and its own caption again on every way out.
class LegendaDeProgresso {
public:
    // The caption is copied here, so the object must be built before the first call to linha, and
    // the button must outlive it because the destructor writes to it again.
    explicit LegendaDeProgresso(QPushButton* botao) : botao_(botao), legenda_(botao->text()) {}
    ~LegendaDeProgresso() { botao_->setText(legenda_); }
    // User input is held back during the event round, so a click cannot start a second import or
    // move to another plan while rows are being read. The round runs when the row number divides
    // by 200, so at rows 200, 400, 600 and so on.
    void linha(int n)
    {
        botao_->setText(QString::number(n));
        // The window is repainted now and then, not for each of the many rows.
        if (n % 200 == 0)
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QPushButton* botao_;
    QString legenda_;
};

void fimDoProcesso()
{
    ui::Dialogs::message(ui::Information, QStringLiteral("Processo concluido com sucesso!"), {ui::Button::Ok},
                         ui::Button::None, QStringLiteral("Fim do Processo"));
}

// The chosen workbook, or nothing when the user cancelled or it cannot be read (said).
std::unique_ptr<xlsx::Planilha> abrePlanilha(const std::function<QString()>& escolhe)
{
    // An unset chooser counts as a cancelled one: both give an empty path, and the callers take
    // the null result as the end of the import without a message.
    const QString arquivo = escolhe ? escolhe() : QString();
    if (arquivo.isEmpty())
        return nullptr;
    auto planilha = std::make_unique<xlsx::Planilha>(arquivo);
    if (!planilha->error().isEmpty())
        ui::Dialogs::refuse(ui::Error, planilha->error());
    return planilha;
}

}  // namespace WS_UNIDADE
}  // namespace

// Called from criaMatMed after the grid and its buttons are in place. Both tabs must already have
// a layout, since layout() is used here without a check.
void TCad_Convenios::criaImportacoes()
{
    BitBtn11 = servicos::botao(QStringLiteral("Importar Excel"), "BitBtn11", TabPlanos);
    TabPlanos->layout()->addWidget(BitBtn11);
    Panel6 = servicos::nomeado(new QWidget(TabMatMed), "Panel6");
    auto* linha = new QHBoxLayout(Panel6);
    linha->setContentsMargins(0, 0, 0, 0);
    Panel6Legenda = new QLabel(Panel6);
    BitBtn3 = servicos::botao(QStringLiteral("Importar Preços Mat"), "BitBtn3", Panel6);
    BitBtn10 = servicos::botao(QStringLiteral("Importar Preços Med"), "BitBtn10", Panel6);
    linha->addWidget(Panel6Legenda, 1);
    linha->addWidget(BitBtn3);
    linha->addWidget(BitBtn10);
    TabMatMed->layout()->addWidget(Panel6);
    // The handlers let exceptions through, for example a failed post in BitBtn11Click, and Qt does
    // not support an exception leaving a slot. That is why each body runs inside ui::guarded.
    connect(BitBtn11, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn11Click(); }); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn10Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn3Click(); }); });
    // A chooser that was set beforehand is kept, so the file can be supplied without the desktop's
    // dialog. Both imports go through this one function.
    if (!OpenDialog)
        OpenDialog = [this] { return QFileDialog::getOpenFileName(this); };
}

// Adds one product per sheet row to the selected plan. The highest existing code is read first,
// then rows are appended and posted one at a time through the shared ConvPlano data set, whose own
// handlers therefore apply.
void TCad_Convenios::BitBtn11Click()
{
    namespace u = WS_UNIDADE;
    if (CodigoAtual() <= 0)
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Deseja Realmente fazer a importação dos planos?")))
        return;
    // Built before the file is chosen, so that a cancelled choice, an unreadable workbook and a
    // failed post all pass through its destructor.
    u::LegendaDeProgresso progresso(BitBtn11);
    const std::unique_ptr<xlsx::Planilha> planilha = u::abrePlanilha(OpenDialog);
    if (!planilha)
        return;
    // New products continue after the plan's highest code, so a second import adds codes.
    int ultimo = 0;
    {
        db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        // CODPLANO is text, so the maximum is taken here over integers and not by the database,
        // where "9" would sort after "0010". Codes that are not whole numbers are skipped. A plan
        // with no numeric code leaves ultimo at 0, and its first product gets number 1.
        st.setSql(QStringLiteral("SELECT CODPLANO FROM CONVPLANO WHERE CONVENIO = :CONVENIO"));
        st.param(QStringLiteral("CONVENIO")).setValue(CodigoAtual());
        st.execute();
        while (st.next()) {
            bool ok = false;
            const int n = st.value(0).toString().trimmed().toInt(&ok);
            if (ok)
                ultimo = std::max(ultimo, n);
        }
    }
    db::DataSet& planos = *DadosConvenios->ConvPlano;
    if (!planos.active())
        planos.open();
    // linha is the row number as the sheet shows it and r the same row counted from 0, so reading
    // starts at r = 1, below the heading row. The loop ends at sheet row 10000 at the latest.
    for (int linha = 2; linha <= 10000; ++linha) {
        progresso.linha(linha);
        const int r = linha - 1;
        // The description column decides where the data ends: the first row without one stops the
        // import, and rows below such a gap are not read.
        if (planilha->text(r, 1).isEmpty())
            break;
        planos.append();
        // The counter is raised before use and padded to four places: with 37 as the highest code,
        // the next product gets "0038".
        planos.field(QStringLiteral("CODPLANO")).setValue(ZerosEsquerda(++ultimo, 4));
        planos.field(QStringLiteral("PRODUTO")).setValue(planilha->text(r, 0));
        planos.field(QStringLiteral("DESCRICAO")).setValue(planilha->text(r, 1));
        planos.field(QStringLiteral("ACOMODACAO")).setValue(planilha->text(r, 2));
        planos.field(QStringLiteral("OBSERVACAO")).setValue(planilha->text(r, 3));
        try {
            planos.post();
        } catch (...) {
            // A failed post can leave the new row pending in the shared data set, where it would
            // get in the way of the next user of ConvPlano. It is cancelled if still being
            // inserted, and the error then goes on to the caller. Rows posted earlier are not
            // undone here.
            if (planos.state() == db::State::Insert)
                planos.cancel();
            throw;
        }
    }
    u::fimDoProcesso();
}

// Common body of the two price imports; the callers have already checked the plan and asked for
// confirmation. Drugs run with fixed settings, while materials ask for the last row and the
// starting date. The rows themselves are handled by ImportacaoPrecosMatMed.
void TCad_Convenios::ImportaPrecos(bool medicamento, QPushButton* botao)
{
    namespace u = WS_UNIDADE;
    const int convenio = CodigoAtual();
    const int tipoPlano = Convenio->field(QStringLiteral("FROMCONVENIO")).asInteger();
    const QDateTime amanha(QDate::currentDate().addDays(1), QTime(0, 0));
    u::LegendaDeProgresso progresso(botao);
    if (!medicamento && Aumentos && !Aumentos->active())
        Aumentos->open();
    const std::unique_ptr<xlsx::Planilha> planilha = u::abrePlanilha(OpenDialog);
    if (!planilha)
        return;
    // These are the drug settings: rows 2 to 40000, with prices valid from midnight tomorrow. The
    // material branch below replaces both row limits and may replace the date.
    int primeira = 2, ultima = 40000;
    QDateTime vigencia = amanha;
    if (!medicamento) {
        // For materials the first row depends on the plan's FROMCONVENIO: 1 and 9 start at row 9,
        // other values at row 2.
        primeira = (tipoPlano == 1 || tipoPlano == 9) ? 9 : 2;
        const QString linhas =
            ui::Dialogs::inputBox(QStringLiteral("Total de Linhas do Excel. Caso não informar o sistema assume 35000 linhas padrão"),
                                  QStringLiteral("Total de Linhas do Excel. Caso não informar o sistema assume 35000 linhas padrão"),
                                  QStringLiteral("35000"))
                .trimmed();
        ultima = 35000;
        // An emptied box keeps 35000. Otherwise the text must be a whole number: "1200" sets the
        // limit to 1200, while "12a" is refused.
        if (!linhas.isEmpty()) {
            bool ok = false;
            ultima = linhas.toInt(&ok);
            if (!ok)
                ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' não é um valor inteiro válido").arg(linhas));
        }
        // Despite its name this holds tomorrow's date, which serves both as the example in the
        // prompt and as the proposed answer.
        const QString hoje1 = amanha.date().toString(QStringLiteral("dd/MM/yyyy"));
        const QString data = ui::Dialogs::inputBox(QStringLiteral("Informe a Data da vigência Exemplo: ") + hoje1,
                                                   QStringLiteral("Informe a Data da vigência Exemplo: ") + hoje1, hoje1)
                                 .trimmed();
        // An emptied box keeps tomorrow, already set in vigencia. A typed date needs two-digit day
        // and month and a four-digit year.
        if (!data.isEmpty()) {
            const QDate d = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
            // Refused before any row, where a late refusal would leave half an import.
            if (!d.isValid())
                ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' não é uma data válida").arg(data));
            vigencia = QDateTime(d, QTime(0, 0));
        }
    }
    ImportacaoPrecosMatMed importacao(*Dados->conexoes().Fatura, *Dados->conexoes().TransFatura, convenio,
                                      medicamento ? ImportacaoPrecosMatMed::Tipo::Medicamento
                                                  : ImportacaoPrecosMatMed::Tipo::Material);
    importacao.usuario = Dados->UsuarioLogado();
    // The callback holds a reference to progresso. This is sound because progresso is declared
    // before importacao and so is destroyed after it.
    importacao.progresso = [&progresso](int linha) { progresso.linha(linha); };
    // The plan-items list's own insert rules: the plan's situation and the special right.
    importacao.exigeInclusao = [] {
        // The handler is called directly, without putting PrecoM into insert mode. If no handler
        // is set, nothing is checked here.
        db::DataSet& precos = *DadosConvenios->PrecoM;
        if (precos.beforeInsert)
            precos.beforeInsert(precos);
    };
    // Refreshes whichever of the two lists is open; a null or closed one is passed over. It runs
    // after success and after failure alike, so the grids also show rows that were written before
    // an error.
    const auto reabre = [this] {
        for (db::DataSet* ds : {DadosConvenios->PrecoM, Aumentos})
            if (ds && ds->active())
                ds->refresh();
    };
    try {
        importacao.importa(*planilha, primeira, ultima, vigencia);
    } catch (...) {
        reabre();
        throw;
    }
    reabre();
    if (Aumentos)
        Aumentos->close();
    u::fimDoProcesso();
}

void TCad_Convenios::BitBtn10Click()
{
    if (CodigoAtual() <= 0)
        return;
    ui::Dialogs::message(ui::Confirmation,
                         QStringLiteral("Lembrete: A coluna TUSS (8 digitos), B é coluna TISS (10 digitos) e coluna C "
                                        "deve conter o preço (Cheio)\ra Coluna D o Fator se houver, caso contrário deve "
                                        "ser 1\ra primeira linha é o Cabeçalho"),
                         {ui::Button::Ok});
    if (!ui::Dialogs::ask(QStringLiteral("Deseja Realmente fazer a importação dos preços de medicamento?")))
        return;
    // The drug path asks for neither the last row nor the date. It starts at row 2, which fits the
    // heading row mentioned in the reminder above.
    ImportaPrecos(true, BitBtn10);
}

void TCad_Convenios::BitBtn3Click()
{
    if (CodigoAtual() <= 0)
        return;
    ui::Dialogs::message(ui::Confirmation,
                         QStringLiteral("Lembrete: A primeira coluna é o Codigo TUSS/SIMPRO e 4(D) coluna deve conter o preço"),
                         {ui::Button::Ok});
    if (!ui::Dialogs::ask(QStringLiteral("Deseja Realmente fazer a importação dos preços de material?")))
        return;
    // The material path goes on to ask for the last row and the starting date once the workbook is
    // open.
    ImportaPrecos(false, BitBtn3);
}
