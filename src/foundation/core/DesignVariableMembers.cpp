// The design variables' members readable by name (MemberRegistry), so a tool
// holding any design asset can read its "Value" without knowing its type.
#include "foundation/core/BoolVariable.h"
#include "foundation/core/FloatVariable.h"
#include "foundation/core/IntVariable.h"
#include "foundation/core/MemberRegistry.h"
#include "foundation/core/StringVariable.h"
#include "foundation/core/Vector2Variable.h"
#include "foundation/core/Vector3Variable.h"

namespace sr {

namespace {

template <class Variable>
bool RegisterValue() {
    return MemberRegistry::Register<Variable>().Field("Value", &Variable::Value);
}

[[maybe_unused]] const bool registeredDesignVariableMembers = RegisterValue<IntVariable>() && RegisterValue<FloatVariable>() &&
                                         RegisterValue<BoolVariable>() && RegisterValue<StringVariable>() &&
                                         RegisterValue<Vector2Variable>() && RegisterValue<Vector3Variable>();

}  // namespace

}  // namespace sr
