// Lists the forms pick from that only the hospital can fill, loaded with the rest of its
// set-up file (ws-implanta): the rooms ("salas": the surgery bulletin and the surgery
// booking pick the operating room, the reception the consulting room) and the diluents a
// kit of the prescription is prescribed with ("diluentes", the prescription's "Lista de
// Diluentes").
//   [salas]       código | nome | tipo (C: consultório; vazio: sala cirúrgica)
//   [diluentes]   kit | produto | quantidade | texto da prescrição (opcional)
#pragma once

#include <QStringList>
#include <vector>

#include "core/xImplantacao.h"

namespace db {
class Database;
}

QStringList SecoesImplantacaoListas();

std::vector<ResultadoImplantacao> ImplantaLista(db::Database& principal, const LinhaImplantacao& linha);
