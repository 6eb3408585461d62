/*
 * Binds the script view's spell-check hook to the spelling module's checker.
 */
#include "SpellCheckHook.h"

#include "ScriptSpellCheck.h"

// A constant initializer, so the pointer is set before any code runs.
SpellCheckScriptFn g_pfnSpellCheckScript = &SpellCheckScript;
