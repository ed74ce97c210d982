/*
 * Declares an empty type and includes nothing, so precos uses no other folder.
 */
#pragma once

struct Precos {};
