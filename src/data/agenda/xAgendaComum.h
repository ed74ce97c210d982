// Small reads the exam, appointment and surgery rules share: the logged user and his
// rights, the selected professional, the plan and patient queries of the module.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class TDados;

namespace db {
class Field;
class Statement;
}  // namespace db

namespace agenda {

bool UsuarioMestre(TDados& d);
int MedicoDoUsuario(TDados& d);          // Vendedor.MEDICO
int ProfissionalSelecionado(TDados& d);  // current row of PesquisaMed, 0 when none
// "S"/"N" of the current program's rights row (Acesso), empty when it has none.
QString DireitoDoPrograma(TDados& d, const QString& coluna);
// The user holds "Não Marca para Outro Médico" and is not the master user.
bool SoMarcaParaSi(TDados& d);
// The institution's LOGINDINAMICO asks for the password again: true when confirmed or
// not asked.
bool LoginDinamico(TDados& d);

QString Parametro(const QString& chave);   // ValorParametro, by the name the agenda and the record use

// One value of the first row (null when none), on the main database's shared transaction.
QVariant Valor(TDados& d, const QString& sql, const QVariantMap& params);
// The first row's columns by name, empty when there is none.
QVariantMap Linha(TDados& d, const QString& sql, const QVariantMap& params);

// Runs a select already bound and gives its first row's columns by name (empty when
// it has none), closing the cursor.
QVariantMap PrimeiraLinha(db::Statement& consulta);

// Positions the module's plan list on the plan, reopening it when it stands elsewhere.
void PosicionaConvenio(TDados& d, int convenio);
// Paciente2 on one patient (it keeps that one patient afterwards).
void AbrePaciente2(TDados& d, qint64 codigoPac);
// The patient exists in the registry; "Paciente não Cadastrado!" as a warning when not.
bool PacienteCadastrado(TDados& d, qint64 codigoPac);

// A time of day as the stored rows keep it, on 30/12/1899.
QDateTime HoraDoDia(const QTime& hora);
// A date-time column that holds 0 (30/12/1899 00:00) or nothing.
bool HoraVazia(const db::Field& campo);

}  // namespace agenda
