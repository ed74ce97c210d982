// The health-agency (ANS) disease data of an attendance taken from the patient's newest
// earlier attendance with the same CID and a disease kind.
#pragma once

class TDados;

namespace db {
class DataSet;
}

// `cps1` stands in edit on the attendance whose A_CID was just chosen. Asks "Deseja
// importar as informações da ANS do atendimento anterior" only when the import would
// replace a filled value with another one; a null value of the earlier attendance keeps
// the current one. Nothing changes without such an attendance.
void ImportaANSAnterior(TDados& dados, db::DataSet& cps1);
