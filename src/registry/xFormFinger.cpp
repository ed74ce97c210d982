/*
 * Manages the fingerprints of one record through an external reader program. The form shows ten
 * finger buttons and three actions; clicking a finger runs the program or deletes a row, then
 * reloads the FINGER rows and recolours the buttons. The caller sets Registro and Tabela and calls
 * Atualiza before relying on the colours, since the constructor loads nothing. The button style is
 * the only record of which fingers are enrolled.
 */
#include "registry/xFormFinger.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// Cadastrado tests whether a panel's style sheet is empty, so giving panels another style for any
// other purpose would make them count as enrolled.
const char* const kVerde = "background-color: #00c000;";

}  // namespace WS_UNIDADE
}  // namespace

QString ProgramaLeitorBiometrico()
{
    // The shared parameter only says that the installation has a reader: which program
    // runs is this workstation's setting, so no row of the shared database can name one.
    for (util::IniFile* ini : {IniConfig, IniUser}) {
        const QString programa = ini ? ini->readString(QStringLiteral("main"), QStringLiteral("leitorbiometrico")).trimmed()
                                     : QString();
        // The first non-empty setting decides. A relative path in IniConfig gives an empty result
        // and does not fall through to IniUser.
        if (!programa.isEmpty())
            return QDir::isAbsolutePath(programa) ? QDir::cleanPath(programa) : QString();
    }
    return {};
}

QString ExecutaLeitorBiometrico(const QString& registro, const QString& tabela, const QString& dedo)
{
    QString ligado;
    BuscaParametro(QStringLiteral("LeitorBiométrico"), ligado);
    const QString programa = ProgramaLeitorBiometrico();
    // Both conditions are needed: the shared parameter must have a value and this workstation must
    // name a program.
    if (ligado.trimmed().isEmpty() || programa.isEmpty())
        return {};
    QProcess p;
    p.setProgram(programa);
    // The arguments go as a list straight to the process, with no shell in between, so spaces or
    // quotes in a value cannot split it.
    p.setArguments({registro, tabela, dedo});
    // Keeps error output apart, so a diagnostic message cannot be taken for the answer read below.
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start();
    // Start-up may take up to ten seconds. The wait for the finger that follows has no limit and
    // ends only when the program does; user input is held back meanwhile.
    if (!p.waitForStarted(10000))
        return {};
    // The window keeps painting while the reader waits for a finger.
    while (!p.waitForFinished(100))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Only the program's own output answers: the clipboard is anybody's to write.
    return QString::fromLocal8Bit(p.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0).trimmed();
}

TFormFinger::TFormFinger(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormFinger"));
    setWindowTitle(QStringLiteral("Leitor Biométrico"));
    Finger = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
    Finger->setObjectName(QStringLiteral("Finger"));
    // The parameters are filled by Atualiza; the dataset stays closed until then.
    Finger->sql().setLines({QStringLiteral("select * from finger where vinculacao = :registro and tabela = :tabela")});
    auto* l = new QVBoxLayout(this);
    auto* maos = new QGridLayout;
    maos->addWidget(new QLabel(QStringLiteral("Esquerda"), this), 0, 0, 1, 5, Qt::AlignHCenter);
    maos->addWidget(new QLabel(QStringLiteral("Direita"), this), 0, 5, 1, 5, Qt::AlignHCenter);
    for (int i = 1; i <= 10; ++i) {
        // The ampersand sets the shortcut: Alt+1 to Alt+9 for the first nine, and Alt+0 for the
        // tenth.
        auto* b = new QPushButton(i < 10 ? QStringLiteral("&%1").arg(i) : QStringLiteral("1&0"), this);
        b->setObjectName(QStringLiteral("Panel%1").arg(i));
        // The tooltip is also data: the click handler converts it back to the finger number, so
        // its text must remain a plain number.
        b->setToolTip(QString::number(i));
        b->setAutoFillBackground(true);
        maos->addWidget(b, 1, i - 1);
        Paineis << b;
        connect(b, &QPushButton::clicked, this, [this, b] { ui::guarded([this, b] { PainelClick(b->toolTip().toInt()); }); });
    }
    l->addLayout(maos);
    auto* acao = new QGroupBox(QStringLiteral(" Ação "), this);
    auto* la = new QGridLayout(acao);
    Cadastrar = new QRadioButton(QStringLiteral("Cadastrar"), acao);
    Testar = new QRadioButton(QStringLiteral("Testar"), acao);
    ExcluirAcao = new QRadioButton(QStringLiteral("Excluir"), acao);
    la->addWidget(Cadastrar, 0, 0);
    la->addWidget(Testar, 0, 1);
    la->addWidget(ExcluirAcao, 1, 0);
    Cadastrar->setChecked(true);
    l->addWidget(acao);
    Edit1 = new QLineEdit(this);
    Edit1->hide();
    Fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    l->addWidget(Fechar, 0, Qt::AlignRight);
    connect(Fechar, &QPushButton::clicked, this, &QDialog::accept);
}

TFormFinger::~TFormFinger() = default;

void TFormFinger::Atualiza()
{
    // Closed first so that it reopens with the current key and table rather than keeping the rows
    // of the previous record.
    Finger->close();
    Finger->param(QStringLiteral("REGISTRO")).setValue(Registro.toDouble());
    Finger->param(QStringLiteral("TABELA")).setValue(Tabela);
    Finger->open();
    // Every panel is reset before colouring, otherwise a deleted fingerprint would stay green.
    for (QPushButton* b : Paineis)
        b->setStyleSheet(QString());
    for (Finger->first(); !Finger->eof(); Finger->next()) {
        const int dedo = Finger->field(QStringLiteral("DEDO")).asInteger();
        // Fingers run from 1 to 10 and the list from 0, so finger 3 is Paineis[2]. The check keeps
        // a NULL or odd value in a row from indexing outside the list.
        if (dedo >= 1 && dedo <= 10)
            Paineis[dedo - 1]->setStyleSheet(QString::fromLatin1(WS_UNIDADE::kVerde));
    }
}

bool TFormFinger::Cadastrado(int dedo) const
{
    return dedo >= 1 && dedo <= 10 && !Paineis[dedo - 1]->styleSheet().isEmpty();
}

void TFormFinger::PainelClick(int dedo)
{
    const QString numero = QString::number(dedo);
    try {
        if (Cadastrar->isChecked()) {
            // The answer is ignored here; whether the enrolment worked shows in the rows that the
            // final Atualiza loads.
            ExecutaLeitorBiometrico(Registro, Tabela, numero);
        } else if (Testar->isChecked()) {
            Edit1->clear();
            // "0" in place of the record's key asks the program to identify the finger instead of
            // enrolling it.
            Edit1->setText(ExecutaLeitorBiometrico(QStringLiteral("0"), Tabela, numero));
            bool ok = false;
            const int codigo = Edit1->text().toInt(&ok);
            Atualiza();
            // Atualiza has just loaded only this record's rows, so a match belonging to someone
            // else is not found. If the answer is "57" and finger 3 was clicked, a row with CODIGO
            // 57 must exist here and its DEDO must be 3. An empty or non-numeric answer leaves ok
            // false and counts as not identified.
            const bool achou = ok && Finger->locate(QStringLiteral("CODIGO"), codigo) &&
                               Finger->field(QStringLiteral("DEDO")).asInteger() == dedo;
            if (achou)
                ui::Dialogs::information(QStringLiteral("Digital Identificada com sucesso"));
            else
                ui::Dialogs::warning(QStringLiteral("Digital NÃO Identificada"));
        } else if (ExcluirAcao->isChecked()) {
            // The deletion names record, table and finger together, so the other fingers and other
            // records stay untouched.
            if (ui::Dialogs::ask(QStringLiteral("Deseja realmente excluir o cadastro do impressão digital?"),
                                 ui::Warning, ui::Button::Yes))
                Dados->ExecutaSQL(QStringLiteral("DELETE FROM FINGER WHERE VINCULACAO = :VINCULACAO AND TABELA = :TABELA "
                                                 "AND DEDO = :DEDO"),
                                  {{QStringLiteral("VINCULACAO"), Registro.toDouble()},
                                   {QStringLiteral("TABELA"), Tabela},
                                   {QStringLiteral("DEDO"), dedo}});
        }
    } catch (...) {
        // The panels are refreshed even on failure, because the program or the database may
        // already have changed something; the error then goes on to the guarded click handler.
        Atualiza();
        throw;
    }
    Atualiza();
}
