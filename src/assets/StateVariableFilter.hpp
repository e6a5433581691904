#pragma once

namespace tivela {

// A resonant low-, high- or band-pass filter (a trapezoidal state-variable
// filter: stable however fast its cutoff moves).
class StateVariableFilter {
public:
    enum class Type { LOWPASS, HIGHPASS, BANDPASS };

    StateVariableFilter(Type type, double q);
    void setCutoff(double hertz);
    float process(float in);

private:
    Type _type;
    double _k;
    double _a1 = 0, _a2 = 0, _a3 = 0;
    double _ic1 = 0, _ic2 = 0;
};

}  // namespace tivela
