// The record buttons of a catalogue registry shown one record at a time, and the state
// line beside them: made with their component names and images, the four navigation
// buttons calling the form's step (1 first, 2 previous, 3 next, 4 last), and all of them
// enabled by the dataset's state and the user's rights.
#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

#include "platform/db/DataSet.h"

class QLabel;
class QObject;
class QPushButton;
class QWidget;
struct DireitosPrograma;

// "Incluindo...", "Editando..." or, at rest, "Navegando...": the state line of a registry.
QString TextoEstadoRegistro(db::State s);

struct BotoesRegistro {
    QPushButton *Primeiro = nullptr, *Anterior = nullptr, *Proximo = nullptr, *Ultimo = nullptr;
    QPushButton *Incluir = nullptr, *Alterar = nullptr, *Excluir = nullptr, *Confirmar = nullptr,
                *NaoConfirmar = nullptr;
    QLabel* Estado = nullptr;   // "Incluindo..." / "Editando..." / "Navegando..."

protected:
    // The nine buttons and the state line, children of `dono`; `legendaConfirmar` is the
    // save button's caption.
    void CriaBotoesRegistro(QWidget* dono, const QString& legendaConfirmar);
    // The navigation buttons call `navega` with their step, refusals shown as messages.
    void LigaNavegacao(QObject* contexto, std::function<void(int)> navega);
    // Navigation (with `outrosNavegando`) while the dataset rests, include, change and
    // delete as the rights allow, save and cancel while editing, and the state line.
    void MostraEstadoRegistro(db::State s, const DireitosPrograma& direitos,
                              std::initializer_list<QPushButton*> outrosNavegando = {});
};
