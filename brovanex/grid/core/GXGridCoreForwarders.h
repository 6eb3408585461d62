// The bodies of CGXGridCore's members that only forward to a feature object: the call goes
// to the object the getter returns, and an empty slot (the feature is off) answers `off` or
// does nothing.
#pragma once

#define GX_FORWARD(getter, call, off)                                                              \
    if (auto* pImp = getter())                                                                     \
        return pImp->call;                                                                         \
    return off

#define GX_FORWARD_VOID(getter, call)                                                              \
    if (auto* pImp = getter())                                                                     \
    pImp->call
