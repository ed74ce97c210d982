// Access rights of the menu programs. A program is a named row of PROGRAMASX (a menu
// entry, or a name the code registers the first time it asks about it); a user may use
// it when ACESSOSM holds a row for that user and program. The master user (code 1) may
// use everything. The user is the one the data module's Vendedor stands on.
#pragma once

#include <QString>

#include "platform/ui/Dialogs.h"

class QMenuBar;

// May the logged user use the program? Registers the program (first 46 characters, kind =
// the first letter of `tipo`) when it is new. For a program of kind "D" the user must
// confirm with a fingerprint; when another finger (or none) is read the caller's action
// is abandoned by throwing db::Abort.
bool VerificaAcesso(const QString& programa, int menu, int item, int subitem, const QString& tipo);

// The login's reading of the user's rights into Dados->Acesso. The logged user (the row
// Dados->Vendedor stands on) and the rights stay through a reconnection of the database at
// the user's word: the reconnection lets every dataset go, and these two come back, on the
// rows they stood on, with the attachment.
void CarregaAcessosDoUsuario(int usuario);

// The simpler check of a few rules and report dialogs: the rights rows already loaded in
// Dados->Acesso only, no fingerprint, no query.
bool TemAcesso(const QString& programa, int menu, int item, int subitem, const QString& tipo);

// The logged user's include, change and delete rights on a program, looked up now (the
// rights row the data module stands on may be another program's by then): all three for
// the master user, none without access to the program.
struct DireitosPrograma {
    bool incluir = false, alterar = false, excluir = false;
};
DireitosPrograma DireitosDoPrograma(const QString& programa);
// The rights of the row the opener's access check left Dados->Acesso on, when it is the
// logged user's (none otherwise; all three for the master user).
DireitosPrograma DireitosDoAcessoAtual();

// The check a dataset's before-insert, before-edit and before-delete make, so that every
// way to a change (a button, a shortcut key, a command that edits on its way) asks the
// right, not only the button's state: refuses with `recusa` (default "Você não tem acesso
// para executar essa ação.") and db::Abort when the logged user lacks it.
enum class Direito { Incluir, Alterar, Excluir };
void ExigeDireito(const QString& programa, Direito direito, const QString& recusa = {},
                  ui::MessageKind tipo = ui::Error);
// The same refusal where the caller decided the right itself (`pode`).
void RecusaSemDireito(bool pode, const QString& recusa = {}, ui::MessageKind tipo = ui::Error);
// The running system's own rights table (by NomeSistema: ACESSOSX for this program).
QString TabelaAcessosDoSistema();
// The check on the running system's own program and rights tables (by NomeSistema).
bool ProgramaLiberado(const QString& programa);

// Rebuilds the menu rows of the program table from the main menu (rows of kind "P" stay).
// Items whose "tag" property is not 0 and separators are skipped. Returns the message the
// caller shows.
QString GeraMenuProgramas(QMenuBar& menu);

// The fingerprint routine. With the code "0": reads a finger and returns the code of the
// person it belongs to among the enrolled templates of `tabela` ("USUARIOS": the active
// users), 0 when none. With another code: enrols a finger for that code, refusing one
// that is already known, and returns the code once the template is stored; 0 otherwise.
int CadastraDigital(const QString& usuario, const QString& tabela);
