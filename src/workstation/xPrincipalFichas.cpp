// The task that finishes the start of work after the login without holding up the user,
// and the "Fichas" menu of the record groups. Every step touches controls, the menu or
// shared datasets, so the task runs on this thread in queued steps.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/IniFile.h"
#include "data/xFichaQuestionario.h"
#include "workstation/xPrincipal.h"

void TPrincipal::ConfiguraPerfil()
{
    QPointer<TPrincipal> eu(this);
    // Whichever way the task ends, the first-run phase ends with it: a failing step must not
    // leave the window arming a second login at its next activation.
    auto termina = [eu] {
        PrimeiraExecucao = false;
        if (eu)
            eu->w_Arquivos->clear();
    };
    auto conclui = [eu] {
        if (!eu)
            return;
        eu->w_Arquivos->clear();
        QCoreApplication::processEvents();
        PrimeiraExecucao = false;
        const QString tela = IniUser ? IniUser->readString(QStringLiteral("main"), QStringLiteral("tela")) : QString();
        if (!tela.trimmed().isEmpty())
            eu->ExecutaAtalhoMenu(tela.trimmed().front());
        eu->w_Arquivos->hide();
        eu->Opcao10->setText(QStringLiteral("Prontuário Eletivo/Emergência"));
    };
    QMetaObject::invokeMethod(
        this,
        [eu, termina, conclui] {
            if (!eu)
                return;
            const bool ok = ui::guarded([&] {
                db::DataSet& v = *Dados->Vendedor;
                eu->w_Usuario->setText(v.field(QStringLiteral("CODIGO")).asString());
                eu->w_UsuarioNome->setText(QStringLiteral(" ") + v.field(QStringLiteral("A_NOME")).asString());
                eu->MontaMenuFichas();
                eu->w_Arquivos->show();
            });
            if (!ok) {
                termina();
                return;
            }
            QPointer<QLabel> rotulo(eu->w_Arquivos);
            Dados->AbreDadosDoPerfil(conclui, [] {
                // The end of every path: after the start screen, or after a failing step.
                PrimeiraExecucao = false;
            }, [rotulo](const QString& texto) {
                if (rotulo)
                    rotulo->setText(texto);
            });
        },
        Qt::QueuedConnection);
}

bool TPrincipal::ExecutaAtalhoMenu(QChar tecla)
{
    const QKeySequence procurada(QKeyCombination(Qt::ControlModifier, Qt::Key(tecla.toUpper().unicode())));
    for (QAction* a : findChildren<QAction*>()) {
        if (a->shortcut() == procurada) {
            a->trigger();
            return true;
        }
    }
    return false;
}

void TPrincipal::MontaMenuFichas()
{
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT ID_PRONT_GRUPO, GRUPO_DESCRICAO FROM PRONTUARIO_GRUPO\n"
                            "WHERE MENU='*' OR MENU='S' AND ((TIPO<>'E') or (TIPO IS NULL))"));
    q.execute();
    while (q.next()) {
        QAction* item = Opcao130->addAction(q.value(1).toString());
        item->setToolTip(q.value(0).toString());   // the group's key, as the item's hint
        item->setProperty("grupo", q.value(0));
        item->setEnabled(bool(FichaProntuario().Cria));
        ui::connect(item, &QAction::triggered, this, [this, item] { FichaMenuClick(item); });
        itensFichas_.append(item);
    }
}

void TPrincipal::FichaMenuClick(QAction* item)
{
    if (!FichaProntuario().Cria)
        return;
    if (!CarregaAtendimentoAtual(true)) {
        ui::Dialogs::information(QStringLiteral("Favor Selecionar algum paciente primeiro"));
        return;
    }
    const QString titulo = TiraAtalho(item->text());
    LabelTopo->setText(titulo);
    const int grupo = item->property("grupo").toInt();
    FichaQuestionario* ficha = FichaProntuario().Instancia ? FichaProntuario().Instancia() : nullptr;
    if (!ficha)
        ficha = &FichaProntuario().Cria(*AreaMDI);
    ficha->Formulario()->setWindowTitle(titulo);
    MontaFichaProntuario(grupo);
    ficha->Mostra();
}
